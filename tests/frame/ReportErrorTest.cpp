/*
 * Checks how error reporting builds its critical message box. A scripted UI records each message
 * instead of showing it, so the tests run headless. The first test fails a guarded click handler.
 * The table test calls ReportError directly, varying the error's number and source, the engine
 * error list, the caller's own description and the title. This shows which description ends up on
 * the third line and which caption is used. Box assembles the full expected text, so each case
 * only states its third line.
 */
#include "frame/ErrorGuard.h"
#include "platform/dao/EngineError.h"
#include "platform/forms/Ui.h"
#include "support/ScriptedUiSeam.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString Request = QStringLiteral(
    "Zgłoś błąd administratorowi systemu, a jeśli będzie się powtarzał prosimy o zgłoszenie jego wystąpienia u producenta.");

// Expected text: the header with the procedure, two CRLFs, the error line, one CRLF, then the
// fixed request. For example, Box("P", "X") gives header + "P\r\n\r\nX\r\n" + Request.
QString Box(const QString& proc, const QString& third) {
    return QStringLiteral("Wystąpił nieoczekiwany błąd w module : ") + proc + QStringLiteral("\r\n\r\n") + third +
           QStringLiteral("\r\n") + Request;
}

// A small window whose guarded click handler fails.
class FailingWindow : public QWidget {
public:
    FailingWindow() {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("cmdZaloguj"));
        QObject::connect(button, &QPushButton::clicked, this, [] {
            // The thrown VbError is caught by OnErrorReport with this procedure name, so it is
            // reported in a box instead of escaping the click signal.
            OnErrorReport("frmMain.cmdZaloguj_Click", [] { throw vb::VbError(13, QStringLiteral("Velmora")); });
        });
    }
};

} // namespace

TEST(ReportError, GuardedClickShowsTheErrorBoxHeadless) {
    // The recorder must exist before the click, because the click's box is captured by whatever UI
    // is installed at that moment.
    ScopedScriptedUi ui;
    FailingWindow window;
    window.findChild<QPushButton*>(QStringLiteral("cmdZaloguj"))->click();
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text, Box(QStringLiteral("frmMain.cmdZaloguj_Click"), QStringLiteral("Opis błędu : 13, Niezgodność typów")));
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
    EXPECT_EQ(ui->Messages[0].Title, QStringLiteral("Velmora"));
}

TEST(ReportError, Cases) {
    struct Case {
        const char* name;
        int number;
        QString source;
        QList<dao::EngineError> engine;
        QString callerDescription;
        QString title;
        QString third;
        QString caption;
    };
    // Three engine entries. When the engine list is used, the first entry's description follows
    // the number, and each further description comes on its own line ending in CRLF.
    const QList<dao::EngineError> three = {{3022, QStringLiteral("Pierwszy"), {}}, {3059, QStringLiteral("Drugi"), {}}, {3000, QStringLiteral("Trzeci"), {}}};
    // The DAO source with a non-empty list shows the engine entries. A lower-case source falls
    // back to Err's own text. A caller's description overrides both. An empty list leaves nothing
    // after the comma. An empty title gives the default caption.
    const Case cases[] = {
        {"engine error lists every entry", 3022, QStringLiteral("DAO.Recordset"), three, {}, {},
         QStringLiteral("Opis błędu : 3022, Pierwszy\r\nDrugi\r\nTrzeci\r\n"), QStringLiteral("Velmora")},
        {"lower-case dao is not the engine", 3022, QStringLiteral("dao.Recordset"), three, {}, {},
         QStringLiteral("Opis błędu : 3022, own"), QStringLiteral("Velmora")},
        {"caller's description wins", 3022, QStringLiteral("DAO.Database"), three, QStringLiteral("Mój opis"), {},
         QStringLiteral("Opis błędu : 3022, Mój opis"), QStringLiteral("Velmora")},
        {"empty engine list", 3078, QStringLiteral("DAO.Database"), {}, {}, QStringLiteral("Tytuł"),
         QStringLiteral("Opis błędu : 3078, "), QStringLiteral("Tytuł")},
        {"negative number", -2147467259, QStringLiteral("QZVReports"), {}, {}, {},
         QStringLiteral("Opis błędu : -2147467259, own"), QStringLiteral("Velmora")},
    };
    for (const Case& c : cases) {
        ScopedScriptedUi ui;
        // Err gets the description "own", which is what the box shows whenever neither the engine
        // list nor the caller's text is used.
        vb::Err().Set(c.number, c.source, QStringLiteral("own"));
        dao::EngineErrors::Set(c.engine);
        // A local copy, so ReportError is handed a modifiable variable rather than the case's
        // const field.
        QString description = c.callerDescription;
        basCommon::ReportError(QStringLiteral("XMDIForm.Toolbar1_ButtonClick"), description, c.title);
        ASSERT_EQ(ui->Messages.size(), 1) << c.name;
        EXPECT_EQ(ui->Messages[0].Text, Box(QStringLiteral("XMDIForm.Toolbar1_ButtonClick"), c.third)) << c.name;
        EXPECT_EQ(ui->Messages[0].Title, c.caption) << c.name;
    }
    // Clears the engine list so the last case's entries do not carry into later tests.
    dao::EngineErrors::Clear();
}
