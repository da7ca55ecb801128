// A date box of a record dialog: an emptied date of an edited record is stored as Null; a new
// record's empty date is not written.

#include "DialogFixture.h"

#include "dialogs/CDateField.h"
#include "platform/forms/DatePicker.h"
#include "platform/navigator/XFormMode.h"

#include <QTest>

namespace {

// The demo dialog over POZYCJE with its date column "data" in a date box with a picker.
class DateDialog : public RecordDialog {
public:
    // Built like DemoDialog, but the second box holds the date column "data", and a DatePicker is
    // added; false is the base's third argument, as in DemoDialog's default.
    DateDialog() : RecordDialog(QStringLiteral("dlgDemoData"), QStringLiteral("XDialogWorkspaceData"), false) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Toolbar1);
        datPozycje = new navigator::Data(this);
        datPozycje->SetRecordSource(QStringLiteral("POZYCJE"));
        xfrmDane = new navigator::XForm(this);
        layout->addWidget(xfrmDane);
        auto* fields = new QVBoxLayout(xfrmDane);
        txtOpis = new QLineEdit(xfrmDane);
        txtOpis->setObjectName(QStringLiteral("txtOpis"));
        fields->addWidget(txtOpis);
        txtData = new QLineEdit(xfrmDane);
        txtData->setObjectName(QStringLiteral("txtData"));
        fields->addWidget(txtData);
        dtpData = new forms::DatePicker(xfrmDane);
        xfrmDane->SetData(datPozycje);
        xfrmDane->SetDataField(QStringLiteral("pozycja_id"));
        xfrmDane->SetXFields({
            {QStringLiteral("txtOpis"), QStringLiteral("opis"), QStringLiteral("Opis"), 0, false, 10},
            {QStringLiteral("txtData"), QStringLiteral("data"), QStringLiteral("Data"), 0, false, 8},
        });
        // cDate is initialised only after the record form is loaded, from the picker, the date box
        // and the form; its Caption then reads "Data", the caption of the txtData row in the field
        // list.
        LoadRecordForm(*xfrmDane);
        cDate.Init(dtpData, txtData, xfrmDane);
    }

    navigator::Data* datPozycje;
    navigator::XForm* xfrmDane;
    QLineEdit* txtOpis;
    QLineEdit* txtData;
    forms::DatePicker* dtpData;
    CDateField cDate;
};

class DateFieldDialogTest : public DialogFixture {
protected:
    // The fixture's POZYCJE has two rows and no date column. The date column is added here, and
    // both rows get the same date, so a single Null row later can only be the row that was
    // emptied.
    void SetUp() override {
        DialogFixture::SetUp();
        auto ws = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("Fixture"), QStringLiteral("QZVAdmin"));
        dao::DatabasePtr db = ws->OpenDatabase(mdb);
        db->Execute(QStringLiteral("ALTER TABLE POZYCJE ADD COLUMN data DATETIME"), dao::dbFailOnError);
        db->Execute(QStringLiteral("UPDATE POZYCJE SET data = #2026-02-01#"), dao::dbFailOnError);
        db->Close();
    }
};

TEST_F(DateFieldDialogTest, AnEmptiedDateOfAnEditedRecordIsStoredAsNull) {
    DateDialog dialog;
    EXPECT_EQ(dialog.cDate.Caption(), QStringLiteral("Data"));
    WhileShown(dialog, [&] {
        // The stored date #2026-02-01# is shown in day.month.year form.
        EXPECT_EQ(dialog.txtData->text(), QStringLiteral("01.02.2026"));
        QTest::keyClick(dialog.txtOpis, Qt::Key_Return); // the dialog navigator's edit key
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        // Two spaces stand for an emptied date: the box is not literally empty, and it must still
        // be stored as Null.
        dialog.txtData->setText(QStringLiteral("  "));
        // F12 ends the edit: the form must be back in browse mode, so the save went through
        // without a message.
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
    });
    int mode = 0;
    // The handler queued by WhileShown runs once the scripted UI shows the dialog; mode 0 opens
    // the record whose pozycja_id is 2.
    dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 2);
    EXPECT_EQ(RawInt(mdb, "SELECT COUNT(*) FROM POZYCJE WHERE pozycja_id = 2 AND data IS NULL"), 1);
    // Only the edited row is Null; row 1 keeps its date.
    EXPECT_EQ(RawInt(mdb, "SELECT COUNT(*) FROM POZYCJE WHERE data IS NULL"), 1);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(DateFieldDialogTest, ANewRecordWithAnEmptyDateWritesNoDate) {
    DateDialog dialog;
    WhileShown(dialog, [&] {
        // Mode 1 opens the dialog on a new record.
        ASSERT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
        dialog.txtOpis->setText(QStringLiteral("Opony letnie"));
        QTest::keyClick(dialog.txtOpis, Qt::Key_F12);
    });
    int mode = 1;
    dialog.ShowDialog(mode, QString(), -1, QStringLiteral("pozycja_id"), 0);
    // The counter key gives the new row 3, after the fixture's rows 1 and 2.
    EXPECT_EQ(RawInt(mdb, "SELECT COUNT(*) FROM POZYCJE WHERE pozycja_id = 3 AND data IS NULL"), 1);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

} // namespace
