#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

// The intake wizard: client, stored items and contract data on three pages, saved in one
// transaction. It never prints: its caller reads the results, prints and drops the instance.
// (Its pages come with the wizard's own work; until then it opens and closes empty.)
class dlgKreator : public QDialog {
    Q_OBJECT
public:
    explicit dlgKreator(QWidget* parent = nullptr);
    ~dlgKreator() override;

    // Pre-fill: the id of an earlier contract to copy from, and whether its items come too.
    QString sIDStarejUmowy;
    QVariant bWszystkieDane;
    // Results of a saved run: the contract number ("" when nothing was saved) and the print options.
    QString NumerMerwastu;
    int NumerEtykiet = 0;
    int BezposrednioDrukarka = 0;
    int DwieKopieUmowy = 0;
    int merwastID = 0;

    // Shows the wizard modally; returns when it has been hidden.
    void ShowWizard();

    // The program's wizard instance: the one prepared by a caller, else a new one.
    static dlgKreator& Instance();
    // The prepared instance, or none.
    static dlgKreator* Existing();
    // Unloads the wizard and drops its instance, so that the next run starts empty.
    static void DropInstance();
};
