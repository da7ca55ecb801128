// A season at the workshop, step by step on one installation; the steps run in their order.
#include "SeasonFixture.h"

#include "dialogs/dlgImport.h"
#include "frame/frmFirma.h"
#include "frame/frmPracownik.h"
#include "grid/CFields.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"
#include "schema/EmployeePassword.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimeEdit>

namespace {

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

} // namespace

// The administrator of the fresh installation sets the company up and adds the two employees.
TEST_F(Season, Step01_TheAdministratorSetsUpTheCompanyAndTheStaff) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), AdminPassword)) << Messages(*ui);
    EXPECT_TRUE(Shown("fraAdmin"));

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

// Item types come from a supplier's file; its two bad lines are reported and skipped.
TEST_F(Season, Step02_ItemTypesAreImportedAndTheBadLinesReported) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(LogOn(QStringLiteral("Administrator"), AdminPassword)) << Messages(*ui);
    const QString file = installation + QStringLiteral("/typy.csv");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("opona zimowa;205/55 R16;D\xEA" "bica;Frigo HP2;Volkswagen Golf;rocznik 2023;\r\n"
                  "opona zimowa;205/55 R16;Nokian;WR D4;Volkswagen Golf;bie\xBFnik kierunkowy;\r\n"
                  "opona letnia;205/55 R16;Michelin;Primacy 4\r\n"
                  "opona letnia;205/55 R16;Goodyear;EfficientGrip;Volkswagen Golf;cichsza;\r\n"
                  "felga;16;Borbet;CA;Volkswagen Golf;;x;y\r\n"
                  "ko\xB3o kompletne;205/55 R16;Continental;WinterContact;Volkswagen Golf;felga stalowa;\r\n");
    }
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW"));
    QStringList statuses;
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = static_cast<dlgImport&>(d);
        EXPECT_EQ(dialog.objectName(), QStringLiteral("dlgImport"));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(file);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkNaglowek"))->setChecked(false);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPobierz"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        ui->MsgBoxAnswers.push_back(forms::vbYes);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdZatwierdz"))->click();
        for (int i = 1; i <= dialog.ClassJanus()->Rows.Count(); ++i)
            for (const CFieldPtr& f : dialog.ClassJanus()->Rows.Item(i)->Fields)
                if (f->Name == QLatin1String("status"))
                    statuses << f->Value.toString();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        return int(QDialog::Rejected);
    });
    window->mnuAdministracja[3]->trigger();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    const QString ok = QStringLiteral("#ZAPIS POPRAWNY"), skipped = QStringLiteral("#POMINIĘTY");
    EXPECT_EQ(statuses, (QStringList{ok, ok, skipped, ok, skipped, ok}));
    ASSERT_GE(ui->Messages.size(), 2);
    EXPECT_TRUE(ui->Texts().contains(QStringLiteral("Czy jesteś pewien, że chcesz zatwierdzić wprowadzenie nowych danych?")))
        << Messages(*ui);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW")), before + 4);
    EXPECT_EQ(Rows(QStringLiteral("SELECT producent, uwagi FROM TYPY_PRZEDMIOTOW WHERE rozmiar = '205/55 R16' "
                                  "ORDER BY typ_przedmiotu_id")),
              (QStringList{QStringLiteral("Dębica|rocznik 2023"), QStringLiteral("Nokian|bieżnik kierunkowy"),
                           QStringLiteral("Goodyear|cichsza"), QStringLiteral("Continental|felga stalowa")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE producent IN ('Michelin', 'Borbet')")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYPY_PRZEDMIOTOW WHERE typ = 'koło kompletne'")), 1);
}
