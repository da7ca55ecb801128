#pragma once

#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "support/ScriptedUiSeam.h"
#include "views/dlgExport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

// A column of a fixture grid.
struct FixtureColumn {
    FixtureColumn(QString caption, QString key, bool visible = true, QString format = QString(),
                  int alignment = gridex::jgexAlignLeft, int dataType = gridex::jgexDataText)
        : Caption(std::move(caption)), Key(std::move(key)), Visible(visible), Format(std::move(format)), Alignment(alignment),
          DataType(dataType) {}
    QString Caption;
    QString Key;
    bool Visible;
    QString Format;
    int Alignment;
    int DataType; // as the program's lists tell a grid of rows in memory
};

// A grid of in-memory rows, as the lists of the program show theirs.
class FixtureGrid {
public:
    FixtureGrid(const QList<FixtureColumn>& columns, QList<QVector<QVariant>> rows) : rows_(std::move(rows)) {
        grid.SetDataMode(gridex::jgexUnbound);
        for (const FixtureColumn& c : columns) {
            auto& column = grid.Columns().Add(c.Caption, gridex::jgexText, gridex::jgexEditNone, c.Key);
            column.SetVisible(c.Visible);
            column.SetFormat(c.Format);
            column.SetTextAlignment(c.Alignment);
            column.SetDataType(c.DataType);
        }
        QObject::connect(&grid, &gridex::GridEX::UnboundReadData, &grid,
                         [this](int row, const QByteArray&, gridex::GridEXRowValues& values) {
                             for (int c = 1; c <= rows_[row - 1].size(); ++c)
                                 values.SetValue(c, rows_[row - 1][c - 1]);
                         },
                         Qt::DirectConnection);
        grid.SetItemCount(int(rows_.size()));
    }

    // Groups the rows by the column, with or without a summary row under each group.
    void GroupBy(const QString& key, bool footers) {
        grid.SetGroupFooters(footers);
        grid.Groups().Add(key);
        grid.ApplyGrouping();
    }

    gridex::GridEX grid;

private:
    QList<QVector<QVariant>> rows_;
};

// Id hidden, Nr, Klient.
inline QList<FixtureColumn> ClientColumns() {
    return {{QStringLiteral("Id"), QStringLiteral("id"), false},
            {QStringLiteral("Nr"), QStringLiteral("nr")},
            {QStringLiteral("Klient"), QStringLiteral("klient")}};
}

// Id hidden, Klient, Kwota (currency, right), Sezon (the groups).
inline QList<FixtureColumn> AmountColumns() {
    return {{QStringLiteral("Id"), QStringLiteral("id"), false},
            {QStringLiteral("Klient"), QStringLiteral("klient")},
            {QStringLiteral("Kwota"), QStringLiteral("kwota"), true, QStringLiteral("Currency"), gridex::jgexAlignRight},
            {QStringLiteral("Sezon"), QStringLiteral("sezon")}};
}

inline QList<QVector<QVariant>> AmountRows() {
    return {{1, QStringLiteral("Kowalski"), 1234.5, QStringLiteral("Zima")},
            {2, QStringLiteral("Nowak"), 99.0, QStringLiteral("Lato")},
            {3, QStringLiteral("Wiśniewski"), 10.25, QStringLiteral("Zima")}};
}

// Runs the dialog for the grid through the scripted seam; the steps act while it is open.
inline void RunExport(ScopedScriptedUi& ui, gridex::GridEX& grid, const std::function<void(dlgExport&)>& steps) {
    ui->DialogHandlers.push_back([&](QDialog& dialog) {
        steps(static_cast<dlgExport&>(dialog));
        return int(QDialog::Rejected);
    });
    dlgExport dialog;
    dialog.ShowFor(grid);
}

inline void ChooseText(dlgExport& d, const QString& fileName, const QString& separator = QStringLiteral(";")) {
    d.optTyp[0]->click();
    d.txtSep->setText(separator);
    d.txtFileName->setText(fileName);
}

inline void ChooseWorkbook(dlgExport& d, const QString& fileName, bool show, bool save) {
    d.optTyp[1]->click();
    d.txtFileName->setText(fileName);
    d.chkShow->setChecked(show);
    d.chkSave->setChecked(save);
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The files of a folder, for seeing that no temporary file is left behind.
inline QStringList FilesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}
