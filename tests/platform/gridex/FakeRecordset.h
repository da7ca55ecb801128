/*
 * Stands in for a DAO recordset in the grid tests: rows sit in a list, position_ is the cursor
 * over them, and one FakeField per column reads and writes through its owner. Edit or AddNew fills
 * buffer_; a field's SetValue writes only there, and Update copies the buffer over the current row
 * or appends it, then ends the edit. RecordCount grows with the furthest position reached until
 * MoveLast has run, and each field value read on a current row outside an edit puts its position
 * into RowsRead.
 */
#pragma once

#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

// A recordset over rows held in a list, counting which rows had their values read, so tests can
// see how much a grid fetched. FailUpdates makes Update fail with a duplicate-value error.
class FakeRecordset : public dao::Recordset {
public:
    // Types default to empty; the resize pads missing types with 0, which a field reports as
    // dbText. The cursor starts on row 0, or at -1 when there are no rows.
    FakeRecordset(QStringList names, QList<QVector<QVariant>> rows, QVector<int> types = {})
        : names_(std::move(names)), types_(std::move(types)), rows_(std::move(rows)) {
        types_.resize(names_.size());
        for (int i = 0; i < names_.size(); ++i)
            fields_.push_back(std::make_unique<FakeField>(*this, i));
        position_ = rows_.isEmpty() ? -1 : 0;
    }

    QSet<int> RowsRead;        // positions whose values were read
    bool FailUpdates = false;
    const QList<QVector<QVariant>>& Rows() const { return rows_; }

    int Type() const override { return dao::dbOpenDynaset; }
    bool Updatable() const override { return true; }
    QString Name() const override { return QStringLiteral("fake"); }
    // With no rows, BOF and EOF are both true.
    bool BOF() const override { return rows_.isEmpty() || position_ < 0; }
    bool EOF_() const override { return rows_.isEmpty() || position_ >= rows_.size(); }
    void MoveFirst() override { position_ = 0; }
    void MoveLast() override {
        position_ = int(rows_.size()) - 1;
        visitedAll_ = true;
    }
    void MoveNext() override { ++position_; }
    void MovePrevious() override { --position_; }
    void Move(int rows) override { position_ += rows; }
    // Gives -1 whenever the cursor sits before the first row or past the last one.
    int AbsolutePosition() const override { return position_ >= 0 && position_ < rows_.size() ? position_ : -1; }
    // Unlike Move, a position outside the rows throws errNoCurrentRecord and leaves the cursor
    // where it was.
    void SetAbsolutePosition(int position) override {
        if (position < 0 || position >= rows_.size())
            throw dao::DaoError(dao::errNoCurrentRecord, QStringLiteral("DAO.Recordset"), QStringLiteral("No current record."));
        position_ = position;
    }
    // With 30 rows and the cursor at 4, the count is 5 until MoveLast has run and 30 after; with
    // no rows it is 0.
    int RecordCount() const override { return visitedAll_ ? int(rows_.size()) : qMin(int(rows_.size()), position_ + 1); }
    int FieldCount() const override { return int(names_.size()); }
    dao::Field& Fields(int index) override {
        if (index < 0 || index >= FieldCount())
            throw dao::DaoError(dao::errItemNotFound, QStringLiteral("DAO.Recordset"), QStringLiteral("Item not found in this collection."));
        return *fields_[index];
    }
    // Names match without regard to case; an unknown name falls through to Fields(-1), which
    // throws item not found.
    dao::Field& Fields(const QString& name) override {
        for (int i = 0; i < names_.size(); ++i)
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
                return *fields_[i];
        return Fields(-1);
    }
    void AddNew() override {
        buffer_ = QVector<QVariant>(names_.size());
        editMode_ = dao::dbEditAdd;
    }
    void Edit() override {
        buffer_ = rows_.at(position_);
        editMode_ = dao::dbEditInProgress;
    }
    // Update without Edit or AddNew throws before FailUpdates is looked at; a failed update leaves
    // the edit mode and buffer in place.
    void Update() override {
        if (editMode_ == dao::dbEditNone)
            throw dao::DaoError(dao::errUpdateWithoutEdit, QStringLiteral("DAO.Recordset"), QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
        if (FailUpdates)
            throw dao::DaoError(dao::errDuplicate, QStringLiteral("DAO.Recordset"), QStringLiteral("Duplicate value."));
        if (editMode_ == dao::dbEditAdd)
            rows_.append(buffer_);
        else
            rows_[position_] = buffer_;
        editMode_ = dao::dbEditNone;
    }
    void CancelUpdate() override { editMode_ = dao::dbEditNone; }
    // The removed row's place is taken by the next row, so the cursor then sits on that one.
    void Delete() override { rows_.removeAt(position_); }
    int EditMode() const override { return editMode_; }
    // The Find methods do nothing and NoMatch is always true, so every find reports no match.
    void FindFirst(const QString&) override {}
    void FindNext(const QString&) override {}
    void FindLast(const QString&) override {}
    void FindPrevious(const QString&) override {}
    bool NoMatch() const override { return true; }
    // A bookmark is the cursor position written as decimal text, and SetBookmark reads it back.
    QByteArray Bookmark() const override { return QByteArray::number(position_); }
    void SetBookmark(const QByteArray& bookmark) override { position_ = bookmark.toInt(); }
    // Points at the last row, which is where AddNew's Update appends.
    QByteArray LastModified() const override { return QByteArray::number(int(rows_.size()) - 1); }
    // Requery moves back to the first row but keeps visitedAll_, so RecordCount stays full after a
    // MoveLast.
    void Requery() override { position_ = rows_.isEmpty() ? -1 : 0; }
    void Close() override {}

private:
    class FakeField : public dao::Field {
    public:
        FakeField(FakeRecordset& owner, int index) : owner_(owner), index_(index) {}
        QString Name() const override { return owner_.names_[index_]; }
        // During an edit the buffer is returned and nothing is counted; otherwise a read with no
        // current record throws.
        QVariant Value() const override {
            if (owner_.editMode_ != dao::dbEditNone)
                return owner_.buffer_[index_];
            if (owner_.AbsolutePosition() < 0)
                throw dao::DaoError(dao::errNoCurrentRecord, QStringLiteral("DAO.Field"), QStringLiteral("No current record."));
            owner_.RowsRead.insert(owner_.position_);
            return owner_.rows_[owner_.position_][index_];
        }
        void SetValue(const QVariant& value) override {
            if (owner_.editMode_ == dao::dbEditNone)
                throw dao::DaoError(dao::errUpdateWithoutEdit, QStringLiteral("DAO.Field"), QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
            owner_.buffer_[index_] = value;
        }
        // A type of 0, either given or added by the padding, is reported as dbText.
        int Type() const override { return owner_.types_[index_] ? owner_.types_[index_] : dao::dbText; }
        int Size() const override { return 50; }
        int Attributes() const override { return 0; }
        bool Required() const override { return false; }
        QString SourceTable() const override { return QStringLiteral("T"); }
        QString SourceField() const override { return Name(); }
        int OrdinalPosition() const override { return index_; }

    private:
        FakeRecordset& owner_;
        int index_;
    };

    QStringList names_;
    QVector<int> types_;
    QList<QVector<QVariant>> rows_;
    std::vector<std::unique_ptr<FakeField>> fields_;
    int position_ = -1;
    // Set by MoveLast and never cleared, so RecordCount reports every row from then on.
    bool visitedAll_ = false;
    int editMode_ = dao::dbEditNone;
    QVector<QVariant> buffer_;
};
