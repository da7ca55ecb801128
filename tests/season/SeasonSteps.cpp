#include "SeasonSteps.h"

#include "dialogs/dlgSlownik.h"
#include "filters/CJanusFilterControl.h"
#include "frame/frmFirma.h"
#include "frame/frmPracownik.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"
#include "schema/EmployeePassword.h"
#include "views/dlgExport.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QTest>
#include <QTimeEdit>

namespace season {

const QString Magazynier = QStringLiteral("Magazynier");
const QString Przyjmujacy = QStringLiteral("Przyjmujący");
const QString MagazynierPassword = QStringLiteral("regal-7");
const QString PrzyjmujacyPassword = QStringLiteral("opony-3");

// Types into a box as the employee does.
void Type(QLineEdit* box, const QString& text) {
    ASSERT_TRUE(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else // a Polish letter comes as text with no key of its own
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Ticks the box of a right in the staff window's list of rights.
void Tick(frmPracownik& form, int right) {
    CJanus& janus = *form.JanusPrawa();
    for (int r = 1; r <= janus.Rows.Count(); ++r) {
        if (janus.Rows.Item(r)->Fields.Item("typ_prawa_id")->Value.toInt() != right)
            continue;
        QAbstractItemModel* model = form.jgPrawa()->Table().model();
        const int col = form.jgPrawa()->Columns().Item(QStringLiteral("wartosc")).Index() - 1;
        model->setData(model->index(r - 1, col), Qt::Checked, Qt::CheckStateRole);
        form.jgPrawa()->Update();
        return;
    }
    ADD_FAILURE() << "no row for right " << right;
}

std::string Messages(const ScriptedUiSeam& ui) { return ui.Texts().join(QLatin1Char('|')).toStdString(); }



const QString Klient = QStringLiteral("Wiśniewski Tomasz");
const QString Rejestracja = QStringLiteral("WX 4821K");

// The season's deposit: the newest contract of the season's client.
QString DepositWhere() {
    return QStringLiteral(" FROM MERWASTY WHERE merwast_id = (SELECT MAX(merwast_id) FROM MERWASTY INNER JOIN KLIENCI "
                          "ON KLIENCI.klient_id = MERWASTY.klient_id WHERE KLIENCI.nazwa = '%1')")
        .arg(Klient);
}

// A list's filter box over the column of that key (letter case aside).
QLineEdit* FilterBox(CJanus& janus, gridex::GridEX& grid, const char* key) {
    for (int i = 1; i <= janus.colFilterControls.Count(); ++i) {
        const auto& criterion = janus.colFilterControls.Item(i);
        if (grid.Columns().Item(int(criterion->ColIndex)).Key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return criterion->txtFilter();
    }
    ADD_FAILURE() << "no filter box for " << key;
    return nullptr;
}
QLineEdit* FilterBox(frmLista& list, const char* key) { return FilterBox(*list.Janus(), *list.jgLista, key); }

// Types the criterion into the pick list's filter box and chooses the first row it leaves (F12).
void PickRow(dlgSlownik& picker, const char* key, const QString& criterion) {
    picker.show();
    QLineEdit* box = FilterBox(*picker.JanusSlowniki, *picker.jgSlowniki, key);
    ASSERT_TRUE(box);
    box->setText(criterion);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(&picker.jgSlowniki->Table(), Qt::Key_F12);
}

// The values of one column over the list's rows.
QStringList Column(gridex::GridEX& grid, const char* key) {
    QStringList values;
    for (int row = 1; row <= grid.RowCount(); ++row) {
        grid.SetRow(row);
        if (!grid.IsGroupItem(row))
            values << grid.Value(QString::fromLatin1(key)).toString();
    }
    return values;
}



// A value as the Polish settings write it: decimal comma, no thousands separators, 14.12.2026.
QString PolishText(const QVariant& value) {
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double) {
        QLocale polish(QLocale::Polish, QLocale::Poland);
        polish.setNumberOptions(QLocale::OmitGroupSeparator);
        return polish.toString(value.toDouble(), 'g', 15);
    }
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().time() == QTime(0, 0))
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

// The grid's visible columns in their display order, by index.
QList<int> VisibleColumns(gridex::GridEX& grid) {
    QList<int> columns;
    for (int position = 1; position <= grid.Columns().Count(); ++position)
        if (grid.Columns().ItemByPosition(position).Visible())
            columns << grid.Columns().ItemByPosition(position).Index();
    return columns;
}

// Runs the list's export dialog with the choices made by `choose`, then its OK.
void Export(ScopedScriptedUi& ui, CJanus& janus, const std::function<void(dlgExport&)>& choose) {
    ui->DialogHandlers.push_back([choose](QDialog& d) {
        auto& dialog = static_cast<dlgExport&>(d);
        choose(dialog);
        dialog.cmdOK->click();
        return int(QDialog::Rejected);
    });
    janus.ToolbarButton(QStringLiteral("export"))->trigger();
}

QString CellName(int column, int row) { return QString(QChar(u'A' + column - 1)) + QString::number(row); }



// Every row of the tables the season wrote, as text.
QStringList SeasonRows(const std::function<QStringList(const QString&)>& rows) {
    QStringList all;
    for (const char* table : {"FIRMA", "PRACOWNICY", "PRAWA", "KLIENCI", "SAMOCHODY_MODELE", "MERWASTY", "POZYCJE",
                              "TYPY_PRZEDMIOTOW", "TERMINY", "JANUS_WIDOKI", "JANUS_WIDOKI_DOMYSLNE"}) {
        const QString name = QString::fromLatin1(table);
        for (const QString& row : rows(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" ORDER BY 1")))
            all << name + QLatin1Char(' ') + row;
    }
    return all;
}


} // namespace season

using namespace season;

void Workshop::SetUpCompanyAndStaff() {

    window->mnuAdministracja[0]->trigger();
    frmFirma* firma = modActions::frmFirmaRef().Get();
    ASSERT_TRUE(firma);
    EXPECT_EQ(ActiveWindow(), firma);
    navigator::XForm& xfrm = *firma->XfrmFirma();
    ASSERT_TRUE(xfrm.Command(QStringLiteral("edit")));
    const auto box = [firma](const char* name) { return firma->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    Type(box("txtNazwa"), QStringLiteral("Przechowalnia Opon \"Zając\" s.c."));
    Type(box("txtNIP"), QStringLiteral("525-000-00-00"));
    Type(box("txtUlica"), QStringLiteral("ul. Łąkowa 5"));
    Type(box("txtKod"), QStringLiteral("05-500"));
    Type(box("txtMiasto"), QStringLiteral("Piaseczno"));
    Type(box("Text1"), QStringLiteral("Piasecznie"));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtSzablonNumerowania")), QStringLiteral("nnnn(r)/rrrr"));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtSzablonNumerowaniaK")), QStringLiteral("K/NNNNN"));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("txtDefCena")), QStringLiteral("149,5"));
    firma->findChild<QTimeEdit*>(QStringLiteral("dtpGodzOd"))->setTime(QTime(8, 0));
    firma->findChild<QTimeEdit*>(QStringLiteral("dtpGodzDo"))->setTime(QTime(16, 0));
    Type(firma->findChild<QLineEdit*>(QStringLiteral("Text3")), QStringLiteral("30"));
    ASSERT_TRUE(xfrm.Command(QStringLiteral("ok")));
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    EXPECT_EQ(Rows(QStringLiteral("SELECT szablon_numerowania, szablon_numerowania_k, cena_standardowa, wizyta_dlugosc FROM FIRMA")),
              QStringList{QStringLiteral("NNNN(R)/RRRR|K/NNNNN|149.5|30")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT nazwa, nip, adres_miasto FROM FIRMA")),
              QStringList{QStringLiteral("Przechowalnia Opon \"Zając\" s.c.|525-000-00-00|Piaseczno")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT godz_od FROM FIRMA")).toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT godz_do FROM FIRMA")).toDateTime().time(), QTime(16, 0));
    EXPECT_EQ(MainModule::FirmaSzablonNumerowania, QStringLiteral("NNNN(R)/RRRR"));

    window->mnuAdministracja[1]->trigger();
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    frmPracownik* staff = modActions::frmPracownikRef().Get();
    ASSERT_TRUE(staff);
    EXPECT_EQ(ActiveWindow(), staff);
    navigator::XForm& employees = *staff->xfrmPracownik();
    const struct {
        QString name, password;
        QList<int> rights;
    } added[] = {{Magazynier, MagazynierPassword, {4}}, {Przyjmujacy, PrzyjmujacyPassword, {2, 3}}};
    for (const auto& e : added) {
        SCOPED_TRACE(e.name.toStdString());
        ASSERT_TRUE(employees.Command(QStringLiteral("new")));
        Type(staff->findChild<QLineEdit*>(QStringLiteral("txtIdentyfikator")), e.name);
        Type(staff->findChild<QLineEdit*>(QStringLiteral("txtHaslo")), e.password);
        ASSERT_TRUE(employees.Command(QStringLiteral("ok")));
        const int id = EmployeeId(e.name);
        ASSERT_GT(id, 0);
        employees.FindText(QStringLiteral("pracownik_id=%1").arg(id));
        ASSERT_TRUE(employees.Command(QStringLiteral("edit")));
        for (int right : e.rights)
            Tick(*staff, right);
        ASSERT_TRUE(employees.Command(QStringLiteral("ok")));
        QStringList rights;
        for (int right : e.rights)
            rights << QString::number(right);
        EXPECT_EQ(Rows(QStringLiteral("SELECT typ_prawa_id FROM PRAWA WHERE wartosc = 1 AND pracownik_id = %1 "
                                      "ORDER BY typ_prawa_id")
                           .arg(id)),
                  rights);
        EXPECT_TRUE(VerifyEmployeePassword(
            e.password, Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = %1").arg(id)).toString()));
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << Messages(*ui);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PRACOWNICY")), 3);
}

void Workshop::FindDeposit(const QString& clientCriterion, const QString& registrationCriterion, const QString& client,
                           const QString& registration, int listed) {
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    frmLista* list = modActions::frmListaRef().Get();
    ASSERT_TRUE(list);
    EXPECT_EQ(ActiveWindow(), list);
    EXPECT_FALSE(list->OgraniczoneUprawnienia);
    gridex::GridEX& grid = *list->jgLista;
    EXPECT_EQ(Column(grid, "samochod_rejestracja").size(), listed);

    QLineEdit* clientBox = FilterBox(*list, "klient");
    QLineEdit* registrationBox = FilterBox(*list, "samochod_rejestracja");
    ASSERT_TRUE(clientBox && registrationBox);
    clientBox->setText(clientCriterion);
    QTest::keyClick(clientBox, Qt::Key_Return);
    const QStringList byClient = Column(grid, "klient");
    EXPECT_TRUE(byClient.contains(client));
    for (const QString& name : byClient)
        EXPECT_TRUE(name.contains(clientCriterion, Qt::CaseInsensitive)) << name.toStdString();
    registrationBox->setText(registrationCriterion);
    QTest::keyClick(registrationBox, Qt::Key_Return);
    EXPECT_EQ(Column(grid, "klient"), QStringList{client});
    EXPECT_EQ(Column(grid, "samochod_rejestracja"), QStringList{registration});
    EXPECT_EQ(Column(grid, "numer"),
              QStringList{Scalar(QStringLiteral("SELECT numer FROM MERWASTY WHERE samochod_rejestracja = '%1'").arg(registration))
                              .toString()});
}
