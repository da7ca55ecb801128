/*
 * These tests cover the record form's short list. In that mode the record form is hidden and an
 * XJanus control with a GridEX, filling the whole window, lists the records. ShortWindow builds
 * such a record window. The ShortList fixture seeds one employee and two clients and opens windows
 * through the main navigator. The tests toggle the mode with the form's short command. They check
 * how the list query is built from the control's source and the form's filter, the column layout,
 * bringing a chosen row back, leaving without one, printing headers, a control missing its grid or
 * form, and Yes/No columns. Prepare runs before Start, so subclasses can change the schema first.
 */
#include "frame/StartPageFixture.h"

#include "deposits/frmKlient.h"
#include "dialogs/XJanus.h"
#include "filters/CJanusFilterControl.h"
#include "platform/forms/Twips.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXPrinterSettings.h"
#include "platform/navigator/XFormMode.h"
#include "views/dlgPrint.h"

#include <QAbstractButton>
#include <QTest>
#include <QToolButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A record window whose record form lists the client window's nine short fields in the control
// XJanusShort (grid jgShort; no grid with withGrid false).
class ShortWindow : public QWidget {
public:
    // The form is bound to datKlienci and keyed on klient_id. It names its list control by
    // shortName, and its short fields come from the client window. When withGrid is false, jgShort
    // stays null.
    ShortWindow(const QString& source, bool withGrid = true, const QString& shortName = QStringLiteral("XJanusShort"),
                const QString& name = QStringLiteral("frmTestKlient")) {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Klient"));
        resize(700, 450);
        datKlienci = new navigator::Data(this);
        datKlienci->setObjectName(QStringLiteral("datKlienci"));
        datKlienci->SetRecordSource(source);
        datKlienci->hide();
        xfrm = new navigator::XForm(this);
        xfrm->setObjectName(QStringLiteral("xfrmKlient"));
        xfrm->setGeometry(0, 0, 700, 450);
        auto* layout = new QVBoxLayout(xfrm);
        const auto line = [&](const char* name) {
            auto* edit = new QLineEdit(xfrm);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addWidget(edit);
            return edit;
        };
        txtNumer = line("txtNumer");
        txtNazwa = line("txtNazwa");
        txtMiasto = line("txtMiasto");
        xfrm->SetData(datKlienci);
        xfrm->SetCaption(QStringLiteral("Klienci"));
        xfrm->SetDataField(QStringLiteral("klient_id"));
        // A name other than the control's own leaves the control without a form, which the
        // passive-control test expects as a message.
        xfrm->SetShort(shortName);
        xfrm->SetXFields({
            {QStringLiteral("txtNumer"), QStringLiteral("numer"), QStringLiteral("Numer klienta"), 0, false, 10},
            {QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 0, false, 12},
            {QStringLiteral("txtMiasto"), QStringLiteral("adres_miasto"), QStringLiteral("Miejscowość"), 0, false, 10},
        });
        xfrm->SetShortFields(frmKlient::ShortListFields());
        XJanusShort = new XJanus(this);
        XJanusShort->setObjectName(QStringLiteral("XJanusShort"));
        XJanusShort->hide();
        // The grid must be a child of XJanusShort named jgShort. Without it the control reports
        // that it found no GridEX.
        if (withGrid) {
            jgShort = new gridex::GridEX(XJanusShort);
            jgShort->setObjectName(QStringLiteral("jgShort"));
        }
    }
    navigator::Data* datKlienci;
    navigator::XForm* xfrm;
    QLineEdit* txtNumer;
    QLineEdit* txtNazwa;
    QLineEdit* txtMiasto;
    XJanus* XJanusShort;
    gridex::GridEX* jgShort = nullptr;
};

class ShortList : public StartPage {
protected:
    // Prepare comes after the rows are inserted and before Start. Messages from logon are cleared
    // so each test sees only its own.
    void SetUp() override {
        StartPage::SetUp();
        AddEmployee(QStringLiteral("Admin"), QString(), {1, 2, 3, 4});
        Sql("INSERT INTO KLIENCI (klient_id, numer, nazwa, NIP, adres_miasto) VALUES (42, 'K/42', 'Serwis Opon', '333', 'Radom')");
        Sql("INSERT INTO KLIENCI (klient_id, numer, nazwa, NIP) VALUES (43, 'K/43', 'O''Brien', '444')");
        Prepare();
        Start();
        LogOn(QString());
        ui->Messages.clear();
    }

    virtual void Prepare() {}

    void TearDown() override {
        // The windows go before the main window, as the program closes them.
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() != QLatin1String("frmMain"))
                Close(sub->widget());
        StartPage::TearDown();
        modJanus::Reset(); // the grid managers' connection is the next test's own
    }

    // Sending the deferred deletions right away destroys the closed window before the next case
    // opens another.
    void Close(QWidget* w) {
        navi->CloseChildForm(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An empty recordSource leaves the control without a source of its own, so the list takes the
    // record form's source.
    ShortWindow& Open(const QString& recordSource = QString(), const QString& source = QStringLiteral("V_KLIENCI"),
                      bool withGrid = true, const QString& shortName = QStringLiteral("XJanusShort")) {
        auto* window = new ShortWindow(source, withGrid, shortName);
        window->XJanusShort->SetRecordSource(recordSource);
        navi->ShowForm(window, QString(), true);
        return *window;
    }

    // Filter mode, a name prefix typed into txtNazwa, then ok applies it to the form.
    void Filter(ShortWindow& w, const QString& nazwa) {
        ASSERT_TRUE(w.xfrm->Command(QStringLiteral("filter")));
        w.txtNazwa->setText(nazwa);
        ASSERT_TRUE(w.xfrm->Command(QStringLiteral("ok")));
    }

    // Moves the list to the row of that client.
    static void SelectClient(ShortWindow& w, int id) {
        for (int row = 1; row <= w.jgShort->RowCount(); ++row) {
            w.jgShort->SetRow(row);
            if (w.jgShort->Value(QStringLiteral("klient_id")).toInt() == id)
                return;
        }
        ADD_FAILURE() << "no row of client " << id;
    }

    QAction* Printer() const { return window->ToolbarButton(QStringLiteral("printer")); }

    // When the toolbar shows a button for the action it is clicked. Otherwise the toolbar's own
    // signal is emitted, so both paths reach the same handler.
    void ClickPrinter() {
        if (auto* button = qobject_cast<QAbstractButton*>(window->Toolbar1->widgetForAction(Printer())))
            button->click();
        else
            Q_EMIT window->Toolbar1->actionTriggered(Printer());
    }

    QString ListQuery(ShortWindow& w) { return w.XJanusShort->CJanus()->RecordSource().toString(); }
};

// A control source with a filter gives that source plus WHERE [nazwa] LIKE 'Serwis*'. The
// apostrophe in O'Brien is doubled. An empty control source gives the form's current source.
// Unfiltered, the list shows 4 clients: the fixture's two plus the two from SetUp.
TEST_F(ShortList, TheListQueryFollowsTheControlsSourceAndTheFormsFilter) {
    const QString plain = QStringLiteral("SELECT * FROM V_KLIENCI");
    struct Case {
        QString RecordSource;
        QString Filter;
        QString Query; // empty: the record form's current record source
        int Rows;
    };
    const Case cases[] = {
        {plain, QStringLiteral("Serwis"), plain + QStringLiteral(" WHERE [nazwa] LIKE 'Serwis*'"), 1},
        {plain, QString(), plain, 4},
        {QString(), QStringLiteral("Serwis"), QString(), 1},
        {QString(), QString(), QString(), 4},
        {plain, QStringLiteral("O'Brien"), plain + QStringLiteral(" WHERE [nazwa] LIKE 'O''Brien*'"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.RecordSource.toStdString() + " / " + c.Filter.toStdString());
        ShortWindow& w = Open(c.RecordSource);
        if (!c.Filter.isEmpty())
            Filter(w, c.Filter);
        // Read after filtering and before switching, because the list must reuse exactly this
        // source.
        const QString formSource = w.xfrm->RecordSourceText();
        ASSERT_TRUE(w.xfrm->Command(QStringLiteral("short")));
        EXPECT_EQ(w.xfrm->Mode(), navigator::xfShort);
        if (c.Query.isEmpty())
            EXPECT_EQ(ListQuery(w), formSource.contains(QLatin1Char(' ')) ? formSource
                                                                          : QStringLiteral("SELECT * FROM [V_KLIENCI]"));
        else
            EXPECT_EQ(ListQuery(w), c.Query);
        EXPECT_EQ(w.jgShort->RowCount(), c.Rows);
        EXPECT_TRUE(w.xfrm->isHidden());
        EXPECT_TRUE(w.XJanusShort->isVisible());
        // The list takes the whole client rect of the window while the form is hidden.
        EXPECT_EQ(w.XJanusShort->geometry(), w.rect());
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
        ASSERT_TRUE(w.xfrm->Command(QStringLiteral("short")));
        EXPECT_TRUE(w.XJanusShort->isHidden());
        Close(&w);
    }
    // Filtering and listing never write, so the table still holds 4 clients.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt(), 4);
}

// There are 10 columns: the hidden klient_id key, then the nine short fields. Widths are given in
// twips, here 1665, and converted to pixels. The list is read-only with filter mode 1, and its
// only control is the filter button.
TEST_F(ShortList, TheColumnsAreTheShortFieldsAfterAHiddenKey) {
    ShortWindow& w = Open();
    const gridex::GridEXColumns& columns = w.jgShort->Columns();
    ASSERT_EQ(columns.Count(), 10);
    EXPECT_EQ(columns.Item(1).Caption(), QStringLiteral("id"));
    EXPECT_EQ(columns.Item(1).Key(), QStringLiteral("klient_id"));
    EXPECT_EQ(columns.Item(1).DataField(), QStringLiteral("klient_id"));
    EXPECT_FALSE(columns.Item(1).Visible());
    EXPECT_EQ(columns.Item(2).Caption(), QStringLiteral("Numer"));
    EXPECT_EQ(columns.Item(2).DataField(), QStringLiteral("numer"));
    EXPECT_EQ(columns.Item(2).Width(), forms::TwipsToPixels(1665));
    EXPECT_EQ(columns.Item(10).Caption(), QStringLiteral("Uwagi"));
    EXPECT_TRUE(w.XJanusShort->CJanus()->ReadOnly);
    EXPECT_EQ(w.XJanusShort->CJanus()->FilterMode(), 1);
    auto* filter = w.XJanusShort->findChild<QToolButton*>(QStringLiteral("cmdFiltruj"));
    ASSERT_TRUE(filter);
    EXPECT_EQ(w.XJanusShort->Controls(), QList<QWidget*>({static_cast<QWidget*>(filter)}));
    EXPECT_EQ(filter->toolTip(), QStringLiteral("Aby zafiltrować dane w liście wprowadź w pola edycyjne kryterium "
                                                "filtrowania i naciśnij ten klawisz lub przycisk [ENTER]"));

    // Entering the list puts the focus in the first filter box.
    ASSERT_TRUE(w.xfrm->Command(QStringLiteral("short")));
    // The grid sits 15 twips below the filter button.
    EXPECT_EQ(w.jgShort->y(), filter->y() + filter->height() + forms::TwipsToPixels(15));
    EXPECT_EQ(QApplication::focusWidget(), w.XJanusShort->CJanus()->colFilterControls.Item(1)->txtFilter());
    w.xfrm->Command(QStringLiteral("short"));
}

// A double click and F12 both end the list on the selected client, 42, and load it into the form.
// The printer button is enabled only while the list is shown.
TEST_F(ShortList, AChosenRowComesBackIntoTheForm) {
    for (const char* how : {"double click", "F12"}) {
        SCOPED_TRACE(how);
        ShortWindow& w = Open();
        ASSERT_NE(w.txtNumer->text(), QStringLiteral("K/42"));
        ASSERT_TRUE(w.xfrm->Command(QStringLiteral("short")));
        EXPECT_TRUE(Printer()->isEnabled());
        SelectClient(w, 42);
        if (QLatin1String(how) == QLatin1String("F12"))
            QTest::keyClick(w.jgShort, Qt::Key_F12);
        else
            Q_EMIT w.jgShort->DblClick();
        EXPECT_EQ(w.xfrm->Mode(), navigator::xfBrowse);
        EXPECT_TRUE(w.xfrm->isVisible());
        EXPECT_TRUE(w.XJanusShort->isHidden());
        EXPECT_EQ(w.xfrm->Recordset()->Fields(QStringLiteral("klient_id")).Value().toInt(), 42);
        EXPECT_EQ(w.txtNumer->text(), QStringLiteral("K/42"));
        EXPECT_EQ(w.txtNazwa->text(), QStringLiteral("Serwis Opon"));
        EXPECT_FALSE(Printer()->isEnabled());
        Close(&w);
    }
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

TEST_F(ShortList, LeavingTheListOtherwiseKeepsTheRecord) {
    ShortWindow& w = Open();
    const QString before = w.txtNumer->text();
    ASSERT_TRUE(w.xfrm->Command(QStringLiteral("short")));
    SelectClient(w, 42);
    // The main navigator's short command leaves the list without taking the selected row, so the
    // form keeps its earlier record.
    ASSERT_TRUE(navi->Command(QStringLiteral("short")));
    EXPECT_EQ(w.xfrm->Mode(), navigator::xfBrowse);
    EXPECT_EQ(w.txtNumer->text(), before);
    EXPECT_FALSE(Printer()->isEnabled());
    Close(&w);

    // An empty list: the record stays and so does the printer button.
    ShortWindow& empty = Open(QStringLiteral("SELECT * FROM V_KLIENCI WHERE klient_id < 0"));
    ASSERT_TRUE(empty.xfrm->Command(QStringLiteral("short")));
    EXPECT_EQ(empty.jgShort->RowCount(), 0);
    EXPECT_TRUE(Printer()->isEnabled());
    Q_EMIT empty.jgShort->DblClick();
    EXPECT_EQ(empty.xfrm->Mode(), navigator::xfBrowse);
    EXPECT_TRUE(empty.xfrm->isVisible());
    EXPECT_EQ(empty.txtNumer->text(), before);
    EXPECT_TRUE(Printer()->isEnabled());
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// The old first header is cleared. The second becomes the filtered field's caption and value,
// "Nazwa : Serwis" with a CRLF. The queued handler rejects the print dialog, and the emptied queue
// shows the dialog opened once.
TEST_F(ShortList, PrintingPutsTheFilterIntoTheSecondHeader) {
    ShortWindow& w = Open();
    Filter(w, QStringLiteral("Serwis"));
    ASSERT_TRUE(w.xfrm->Command(QStringLiteral("short")));
    w.jgShort->PrinterProperties().SetHeaderString(1, QStringLiteral("Stary tytuł"));
    QString header1 = QStringLiteral("-"), header2;
    ui->DialogHandlers.push_back([&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<dlgPrint*>(&dialog));
        header1 = w.jgShort->PrinterProperties().HeaderString(1);
        header2 = w.jgShort->PrinterProperties().HeaderString(2);
        return int(QDialog::Rejected);
    });
    ClickPrinter();
    EXPECT_TRUE(ui->DialogHandlers.empty());
    EXPECT_EQ(header1, QString());
    EXPECT_EQ(header2, QStringLiteral("Nazwa : Serwis\r\n"));

    // With another record window active the click is not this list's.
    auto* other = new ShortWindow(QStringLiteral("V_KLIENCI"), true, QStringLiteral("XJanusShort"), QStringLiteral("frmInne"));
    delete other->XJanusShort;
    navi->ShowForm(other, QString(), true);
    ASSERT_EQ(navi->ActiveXForm(), other->xfrm);
    Printer()->setEnabled(true);
    ClickPrinter();
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
}

// A control without its grid names itself in the message. A form whose short name is not the
// control's gives the XForm message. Each is shown once, with icon 0. Hiding, showing and short
// commands add nothing, and the form stays in view.
TEST_F(ShortList, AControlWithoutItsGridOrRecordFormStaysPassive) {
    struct Case {
        bool WithGrid;
        QString Short;
        QString Message;
    };
    const Case cases[] = {
        {false, QStringLiteral("XJanusShort"), QStringLiteral("GridEX for control : 'XJanusShort' not found !")},
        {true, QStringLiteral("XJanusInny"), QStringLiteral("XForm for XShortMode not found !")},
    };
    for (const Case& c : cases) {
        ui->Messages.clear();
        ShortWindow& w = Open(QString(), QStringLiteral("V_KLIENCI"), c.WithGrid, c.Short);
        ASSERT_EQ(ui->Texts(), QStringList{c.Message});
        EXPECT_EQ(ui->Messages[0].Icon(), 0);
        w.hide();
        w.show();
        w.xfrm->Command(QStringLiteral("short"));
        w.xfrm->Command(QStringLiteral("short"));
        EXPECT_EQ(ui->Messages.size(), 1);
        EXPECT_TRUE(w.xfrm->isVisible());
        EXPECT_TRUE(w.XJanusShort->isHidden());
        Close(&w);
    }
}

// Clients with a Yes/No column of their own.
class ShortListYesNo : public ShortList {
protected:
    // The staly Yes/No column is added and set for client 42 before Start, so the program sees it
    // from the first query.
    void Prepare() override {
        Sql("ALTER TABLE KLIENCI ADD COLUMN staly YESNO");
        Sql("UPDATE KLIENCI SET staly = True WHERE klient_id = 42");
    }
};

// The window reads the table KLIENCI directly, with staly among its short fields. Before the first
// short command the column is text. From the first switch on it is a check box, on both passes,
// while numer stays text. Client 42 reads true.
TEST_F(ShortListYesNo, ShowsAsCheckBoxesFromTheFirstSwitchOn) {
    auto* w = new ShortWindow(QStringLiteral("KLIENCI"));
    w->xfrm->SetShortFields({{QStringLiteral("numer"), QStringLiteral("Numer"), 1665},
                             {QStringLiteral("staly"), QStringLiteral("Stały"), 600}});
    navi->ShowForm(w, QString(), true);
    EXPECT_EQ(w->jgShort->Columns().Item(QStringLiteral("staly")).ColumnType(), gridex::jgexText);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(w->xfrm->Command(QStringLiteral("short")));
        EXPECT_EQ(w->jgShort->Columns().Item(QStringLiteral("staly")).ColumnType(), gridex::jgexCheckBox);
        EXPECT_EQ(w->jgShort->Columns().Item(QStringLiteral("numer")).ColumnType(), gridex::jgexText);
        SelectClient(*w, 42);
        EXPECT_EQ(w->jgShort->Value(QStringLiteral("staly")).toBool(), true);
        ASSERT_TRUE(w->xfrm->Command(QStringLiteral("short")));
    }
}

} // namespace
