#pragma once

#include <QObject>

class QTreeView;

namespace forms {

// The details of a file dialog show their sizes and dates whole: those columns are at least as
// wide as the widest text the entries' delegate draws in them (FileEntryDelegate), and the name
// column takes what is left of the view's width, whatever size the dialog has.
class FileDetailColumns : public QObject {
    Q_OBJECT

public:
    // Keeps the view's columns so from now on; the view owns the keeper.
    static void Attach(QTreeView& view);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FileDetailColumns(QTreeView& view);
    void Fit();

    QTreeView& view_;
};

} // namespace forms
