#pragma once

#include "grid/CJanus.h"
#include "platform/vb/Collection.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class CJanusFilters;
class CJanusFilterItem;

// The saved-filter state of one list: its combo box of saved filters, its grid manager, the
// chosen filter and the saved filters read for it (kept for the whole run).
class CJanusFilter : public QObject {
    Q_OBJECT
public:
    ::CJanusFilters* CJanusFilters = nullptr;
    QString Key;
    qint32 Id = 0;
    vb::Collection<std::shared_ptr<CJanusFilterItem>> colFilters;
    FilterControls colFilterControls;
    QPointer<QComboBox> ComboBox;
    QPointer<::CJanus> CJanus;

    // Binding the combo box and the grid manager binds their events.
    void SetComboBox(QComboBox* combo);
    void SetCJanus(::CJanus* janus);

    // Fills the combo box ("(Wszystkie)" first, then the saved filters, read from the database the
    // first time or when asked) and selects the chosen or the default filter.
    void FillComboBox(bool bLoadFromDatabase = false);
    // Copies the chosen saved filter's criteria into the filter row; false when it cannot.
    bool FillFilterControls();
    // Selects the entry of Id, or "(Wszystkie)" when none is chosen.
    void Activate();

    void ComboBox_Change();
    void ComboBox_Click() { ComboBox_Change(); }
    void CJanus_AfterFilterModeChanged();
    void CJanus_Unload();

    // Selects an entry as the program does, which runs the change handling at once.
    void SelectEntry(int index);

private:
    void ReadFromDatabase();
    bool CopyCriteria();
    QString GridName() const;
    void Report(const char* procedure);

    bool loaded_ = false;
    bool filling_ = false;
    bool changing_ = false;
    QMetaObject::Connection comboConnection_;
    QList<QMetaObject::Connection> janusConnections_;
};
