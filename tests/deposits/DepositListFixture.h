#pragma once

#include "DemoProgram.h"

#include "deposits/frmLista.h"
#include "deposits/dlgKreator.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"
#include "platform/forms/Ui.h"
#include "views/dlgExport.h"
#include "support/StatementElsewhere.h"
#include "support/Keyboard.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

// The demo program with one employee holding the rights given, and the deposit list opened by an
// action.
class DepositList : public DemoProgram {
protected:
    void TearDown() override {
        dlgKreator::DropInstance();
        DemoProgram::TearDown();
    }

    void Open(const QList<int>& rights, const char* action = "lista") {
        for (int right : rights)
            SetRight(1, right, 1);
        Start();
        LogOn(QString());
        Action(action);
    }

    // Opens the list in the active main window, each refresh of the list named in events.
    void OpenActive(const QList<int>& rights, QStringList& events) {
        Open(rights);
        QWidget* main = list->window();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        QObject::connect(list->Janus(), &CJanus::BeforeRefresh, [&events](bool&) { events << "refresh"; });
    }

    void Action(const char* action) {
        modActions::DoAction(QString::fromLatin1(action));
        list = modActions::frmListaRef().Get();
        ASSERT_TRUE(list);
        grid = list->jgLista;
    }

    // Another workstation on the database: a process of its own that runs one statement (the test
    // RecordGoneChild.RunsAStatementAndEnds of this program) and ends.
    void Elsewhere(const QString& sql) {
        testsupport::RunStatementElsewhere(QStringLiteral("RecordGoneChild.RunsAStatementAndEnds"), database, sql);
    }

    int Count(const char* where) const {
        return Scalar(QStringLiteral("SELECT count(*) FROM MERWASTY WHERE ") + QString::fromUtf8(where)).toInt();
    }

    // Makes the contract with that id the grid's current row.
    void Select(int merwastId) {
        for (int row = 1; row <= grid->RowCount(); ++row) {
            grid->SetRow(row);
            if (list->Janus()->Value(QStringLiteral("merwast_id")).toInt() == merwastId)
                return;
        }
        FAIL() << "contract " << merwastId << " not listed";
    }

    bool Listed(int merwastId) {
        for (int row = 1; row <= grid->RowCount(); ++row) {
            grid->SetRow(row);
            if (list->Janus()->Value(QStringLiteral("merwast_id")).toInt() == merwastId)
                return true;
        }
        return false;
    }

    void KeyUp(int keyCode, int shift = 0) { list->Form_KeyUp(keyCode, shift); }

    QAction* Button(const char* key) const { return list->Janus()->ToolbarButton(QString::fromLatin1(key)); }

    // The list's export button run through the export dialog: the format (0 text, 1 workbook) saved
    // to `path`, not shown.
    void ExportTo(int format, const QString& path, bool headings) {
        ui->DialogHandlers.push_back([=](QDialog& dialog) {
            auto& d = static_cast<dlgExport&>(dialog);
            d.optTyp[format]->click();
            d.txtFileName->setText(path);
            d.chkNaglowki->setChecked(headings);
            d.chkShow->setChecked(false);
            d.chkSave->setChecked(true);
            d.cmdOK->click();
            return int(QDialog::Rejected);
        });
        Button("export")->trigger();
    }

    // Forgets what was said so far and lets the next action be seen: its questions answered in turn,
    // each dialog it opens named in events (and closed).
    void AwaitAction(QStringList& events, const QList<int>& answers) {
        events.clear();
        ui->Messages.clear();
        ui->MsgBoxAnswers = {answers.begin(), answers.end()};
        for (int i = 0; i < 2; ++i) // room for a second action, which the test would then see
            ui->DialogHandlers.push_back([&events](QDialog& d) {
                events << d.objectName();
                return int(QDialog::Rejected);
            });
    }

    // The list's keys and what each does on a contract (its questions answered No, its dialogs
    // closed): the messages and dialogs in turn, then "refresh" for each refresh of the list.
    struct ListKey {
        const char* name;
        Qt::Key key;
        QList<int> answers;
        const char* events;
    };
    static const std::vector<ListKey>& ListKeys() {
        static const std::vector<ListKey> keys = {
            {"F3", Qt::Key_F3, {forms::vbNo}, "Czy chcesz przepisać przedmioty ze starej umowy? dlgKreator refresh"},
            {"F5", Qt::Key_F5, {}, "refresh"},
            {"F6", Qt::Key_F6, {}, "dlgItem2 refresh"},
            {"F7", Qt::Key_F7, {}, "dlgKreator refresh"},
            {"F8", Qt::Key_F8, {forms::vbNo}, "Czy jesteś pewien, że chcesz usunąć dane o wybranej umowie (merwaście)?"},
        };
        return keys;
    }

    // The list's next key (in turn, by `next`) pressed as a keyboard does, and what it did.
    void ExpectNextListKeyActs(QStringList& events, int& next) {
        const ListKey& key = ListKeys()[next++ % ListKeys().size()];
        SCOPED_TRACE(key.name);
        AwaitAction(events, key.answers);
        testsupport::keyboard::Press(key.key);
        dlgKreator::DropInstance();
        EXPECT_EQ((ui->Texts() + events).join(u' ').toStdString(), key.events);
        ui->DialogHandlers.clear();
    }

    frmLista* list = nullptr;
    gridex::GridEX* grid = nullptr;
};
