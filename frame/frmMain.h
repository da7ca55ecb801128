#pragma once

#include "platform/dao/Database.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QZVReports;
class XMDIForm;

namespace SecuredFiles {
struct Paths;
}

namespace navigator {
class Data;
class DBCombo;
class XNavigator;
} // namespace navigator

// The start page: the employee log-on, the groups of action buttons the employee's rights allow,
// the exit button, and the one report control of the program.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // `navi` is the main window's navigator, whose database and account the page uses.
    explicit frmMain(navigator::XNavigator& navi, QWidget* parent = nullptr);
    ~frmMain() override;

    // The report control every printout goes through.
    QZVReports& QZVReports1() { return *reports_; }

    void Form_Load();
    void cmdZaloguj_Click();
    void cmdExit_Click();
    // The secured-database conversion.
    void cmdZabezpiecz_Click();
    bool CzyBazaZabezpieczona();
    void KopiujDoZabezpieczonejBazy();
    // F1 opens the help document.
    void Form_KeyDown(int KeyCode, int Shift);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A control's place in the design; for a label in a frame, also its frame's designed width.
    struct Placed {
        QPointer<QWidget> Control;
        QRect Place;
        int FrameWidth = 0;
    };

    void BuildControls();
    // Keeps the design's places and lets the page be as narrow as its frames allow.
    void NoteDesign();
    // The least width at which every frame still holds its controls and its labels their texts.
    int LeastWidth() const;
    // The title and frames placed across the page's width.
    void PlaceAcross();
    QPushButton* AddActionButton(QGroupBox* frame, int row, const char* name, const QString& label,
                                 const QString& toolTip);
    void RunAction(const char* handler, const QString& action);
    // Puts the focus where a person starts on the page as it is now.
    void FocusStart();
    // Reads the employees into the list; the only one is chosen.
    void ReadEmployees();
    // The employee's stored password; none when the employee is no longer stored.
    static std::optional<QString> StoredPassword(int pracownikId);
    // True when the typed password matches the stored one; a matching plain-text one is replaced by its hash.
    bool CheckPassword(int pracownikId, const QString& stored, const QString& typed);
    static XMDIForm& MainWindow();
    // The conversion's copy into a working copy of the prepared file, checked; closed after.
    void CopyIntoSecured(const SecuredFiles::Paths& paths);
    // With every connection closed: the database archived and the copy put in its place.
    static void SwapIn(const SecuredFiles::Paths& paths);
    // The page's own connections in the program's list of connections.
    void RegisterConnections();

    navigator::XNavigator& navi_;
    QZVReports* reports_;
    navigator::Data* datPracownicy_ = nullptr;
    navigator::DBCombo* dbPracownik_ = nullptr;
    QLineEdit* txtHaslo_ = nullptr;
    QGroupBox* fraObsluga_ = nullptr;
    QGroupBox* fraAdmin_ = nullptr;
    QGroupBox* fraLogowanie_ = nullptr;
    QGroupBox* fraMagazyn_ = nullptr;
    bool placed_ = false;
    QList<Placed> design_;
    int designWidth_ = 0;
    int leastWidth_ = 0;
    // The working copy of the prepared file while the conversion runs.
    dao::DatabasePtr SecuredDatabase;
};
