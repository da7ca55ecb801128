// In-grid editing: the grid's row notifications, the own INSERT or UPDATE of lists that write their
// rows themselves, the row lock and heights of single rows.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/basCommonErrors.h"
#include "frame/basCommonSql.h"
#include "grid/SqlLiteral.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/Data.h"
#include "platform/vb/ErrObject.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

bool IsBlank(const QVariant& v) {
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The field of that name, nullptr when none.
CFieldPtr FieldNamed(const CFields& fields, const QString& name) {
    CFieldPtr found;
    OnErrorResumeNext([&] { found = fields.Item(name); });
    return found;
}

void FocusGrid(gridex::GridEX* grid) {
    OnErrorResumeNext([&] { grid->setFocus(); });
}

// The message of a data error: the required columns left empty, a wrong cell, or the engine's list.
QString DataErrorMessage(gridex::GridEX& grid, int number) {
    QString message;
    switch (number) {
    case 3101:
    case 3155:
    case 3162:
    case 3314:
    case 3315:
        // In column order, whatever the employee made of the display order: the last one wins.
        for (int i = 1; i <= grid.Columns().Count(); ++i) {
            OnErrorResumeNext([&] {
                const gridex::GridEXColumn& col = grid.Columns().Item(i);
                if (col.DataField().isEmpty() || !IsBlank(grid.Value(col.Index())) || !grid.Recordset())
                    return;
                if (!grid.Recordset()->Fields(col.DataField()).Required()) return;
                message = QStringLiteral("Pole '") + col.Caption() + QStringLiteral("' nie moze byc puste !");
                grid.SetCol(col.Index());
            });
        }
        break;
    case 3421:
        return QStringLiteral("Niepoprawna wartość w komórce.");
    default:
        break;
    }
    if (!message.isEmpty()) return message;
    const QList<dao::EngineError> errors = dao::DBEngine::Errors();
    if (errors.isEmpty()) // not the engine's failure: its own number and text
        return QStringLiteral("błąd %1-%2;").arg(vb::Err().Number).arg(vb::Err().Description);
    for (const dao::EngineError& e : errors)
        message += QStringLiteral("błąd %1-%2;").arg(e.Number).arg(e.Description);
    return message;
}

} // namespace

void CJanus::ConnectRowEvents(gridex::GridEX* grid) {
    using G = gridex::GridEX;
    const auto direct = Qt::DirectConnection;
    Connect(connect(grid, &G::BeforeDelete, this, &CJanus::m_Janus_BeforeDelete, direct));
    Connect(connect(grid, &G::AfterDelete, this, &CJanus::m_Janus_AfterDelete, direct));
    Connect(connect(grid, &G::Error, this, &CJanus::m_Janus_Error, direct));
    Connect(connect(grid, &G::BeforeUpdate, this, &CJanus::m_Janus_BeforeUpdate, direct));
    Connect(connect(grid, &G::MouseDown, this, &CJanus::m_Janus_MouseDown, direct));
    Connect(connect(grid, &G::RowColChange, this, &CJanus::m_Janus_RowColChange, direct));
    Connect(connect(grid, &G::RowHeightChange, this, &CJanus::m_Janus_RowHeightChange, direct));
    Connect(connect(grid, &G::RowFormat, this, &CJanus::m_Janus_RowDisplay, direct));
}

void CJanus::m_Janus_BeforeDelete(bool& Cancel) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    const bool done = OnErrorReport("CJanus.m_Janus_BeforeDelete", [&] {
        // A record another workstation deleted is told about, not asked about.
        if (!CurrentRowStored()) {
            Cancel = true;
            return;
        }
        bool cancel = Cancel;
        bool response = false;
        Q_EMIT BeforeDelete(cancel, response);
        Cancel = cancel;
        if (!response && m_State.m_Mode != 1) {
            const bool group = grid && grid->IsGroupItem(grid->Row());
            const QString question =
                group ? QStringLiteral(
                            "Czy jesteś pewien że chcesz usunąć WSZYSTKIE elementy z wybranej grupy ?")
                      : QStringLiteral("Czy jesteś pewien że chcesz usunąć bieżący element z listy ?");
            if (forms::MsgBox(question, forms::vbQuestion | forms::vbYesNo) == forms::vbNo)
                Cancel = true;
            // Deleted elsewhere while the question waited: there is nothing left to delete.
            else if (!Cancel && !CurrentRowStored())
                Cancel = true;
        }
    });
    if (!done) Cancel = true;
    if (grid) FocusGrid(grid);
}

void CJanus::m_Janus_AfterDelete() {
    OnErrorReport("CJanus.m_Janus_AfterDelete", [&] {
        CalculateSum();
        PlaceNoDataCaption();
    });
}

void CJanus::m_Janus_Error(int DataError, int& Response) {
    ShowDataError(DataError, &Response);
}

// Without a response (the own statement failed) the question is asked the same way.
void CJanus::ShowDataError(int DataError, int* Response) {
    if (ErrorHandled) {
        ErrorHandled = false;
        return;
    }
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid) return;
    try {
        int number = DataError;
        if (number == 3146 && !dao::DBEngine::Errors().isEmpty())
            number = dao::DBEngine::Errors().first().Number;
        QString message;
        OnErrorResumeNext([&] { message = DataErrorMessage(*grid, number); });
        if (!grid->DataChanged()) return;
        const QString text =
            QStringLiteral("Wystąpił następujący błąd podczas wprowadzania danych do listy:\r\n\r\n'") +
            message + QStringLiteral("'\r\n\r\nCzy anulować wprowadzanie danych ?\r\n") +
            QStringLiteral("Odpowiedz NIE, jeśli chcesz kontynuować edycję");
        if (forms::MsgBox(text, forms::vbCritical | forms::vbYesNo | forms::vbDefaultButton2) ==
            forms::vbYes) {
            FocusGrid(grid);
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&grid->Table(), &esc);
        }
        if (Response) *Response = 0;
        FocusGrid(grid);
    } catch (...) {
        // Errors are ignored here: the grid's own handling goes on.
    }
}

void CJanus::m_Janus_BeforeUpdate(bool& Cancel) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid) return;
    try {
        if (!DataField.trimmed().isEmpty() && m_Bound.MasterData && m_Bound.MasterData->Recordset())
            grid->SetValue(DataField, m_Bound.MasterData->Recordset()->Fields(DataField).Value());
        bool cancel = Cancel;
        Q_EMIT BeforeUpdate(cancel);
        Cancel = cancel;
        if (Cancel) return;
        if (UnBoundMode) {
            bool refused = false;
            OnErrorResumeNext([&] {
                for (int p = 1; p <= grid->Columns().Count() && !refused; ++p) {
                    const gridex::GridEXColumn& col = grid->Columns().ItemByPosition(p);
                    bool required = col.Tag() == QLatin1String("Required");
                    if (const CFieldPtr field = FieldNamed(Fields, col.Key()); !required && field)
                        required = field->Required;
                    const QVariant v = grid->Value(col.Index());
                    // Blanks are refused; a Null cell is accepted.
                    if (!required || v.isNull() || !v.toString().trimmed().isEmpty()) continue;
                    forms::MsgBox(QStringLiteral("Wartość w polu '") + col.Caption() +
                                      QStringLiteral("' jest wymagana !"),
                                  forms::vbExclamation | forms::vbOKOnly);
                    grid->SetCol(col.Index());
                    refused = true;
                }
            });
            if (refused) {
                Cancel = true;
                return;
            }
        }
        if (!ExecuteSQL) return;
        ExecuteRowStatement();
        grid->SetDataChanged(false);
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        if (ExecuteSQL) {
            ShowDataError(vb::Err().Number, nullptr);
            Cancel = true;
        } else {
            OnErrorResumeNext([&] { basCommon::ReportError(GridName() + QStringLiteral(".BeforeUpdate")); });
        }
    }
}

// The row's own INSERT (on the new-row line without a key) or UPDATE by its key, in the edit's
// transaction. A cell that has no literal of its column's type stops it before anything runs.
void CJanus::ExecuteRowStatement() {
    gridex::GridEX& grid = *m_Bound.m_Janus;
    dao::RecordsetPtr rs = grid.Recordset();
    if (!rs || !m_Database)
        throw vb::VbError(91, GridName());
    const QString key = m_Source.m_KeyColumn;
    const QVariant keyCell = grid.Value(grid.Columns().Item(key).Index());
    const double keyNumber = basCommon::ParseNumber(keyCell.toString());
    const QString table = rs->Fields(key).SourceTable();
    const bool isNew = keyNumber <= 0 && grid.Row() == gridex::NewRowLine;

    QList<std::pair<QString, int>> taking; // field name, column index
    for (int p = 1; p <= grid.Columns().Count(); ++p) {
        OnErrorResumeNext([&] {
            const gridex::GridEXColumn& col = grid.Columns().ItemByPosition(p);
            dao::Field& field = rs->Fields(col.DataField());
            if (field.Name() == key || IsBlank(grid.Value(col.Index())) || field.SourceTable() != table ||
                field.Size() == 0)
                return;
            taking.append({field.Name(), col.Index()});
        });
    }
    QStringList names, values, assignments;
    for (const auto& [name, index] : taking) {
        const QString literal = SqlLiteral(index);
        names << name;
        values << literal;
        assignments << name + QLatin1Char('=') + literal;
    }
    const QString where = QStringLiteral(" WHERE ") + key + QStringLiteral(" = ") + QString::number(keyNumber, 'g', 17);
    const QString sql = isNew ? QStringLiteral("INSERT INTO ") + table + QLatin1Char('(') +
                                    names.join(QLatin1Char(',')) + QStringLiteral(") VALUES ( ") +
                                    values.join(QLatin1Char(',')) + QLatin1Char(')')
                              : QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                                    assignments.join(QLatin1Char(',')) + where;
    if (!isNew) {
        // The row's cells are written whole: only over what the list showed, read again under the
        // write lock they are written with, so that another workstation's change is never overwritten unseen.
        m_Database->TakeWriteLock();
        CheckRowUnchanged(table, where);
    }
    m_Database->Execute(sql, dao::dbFailOnError);
}

void CJanus::CheckRowUnchanged(const QString& table, const QString& where) {
    gridex::GridEX& grid = *m_Bound.m_Janus;
    const QVector<QVariant> shown = grid.Model().PendingShownValues();
    if (shown.isEmpty())
        return;
    dao::RecordsetPtr rs = grid.Recordset();
    dao::RecordsetPtr stored = m_Database->OpenRecordset(QStringLiteral("SELECT * FROM ") + table + where, dao::dbOpenSnapshot);
    if (stored->EOF_())
        throw dao::DaoError(3167, QStringLiteral("DAO.Recordset"), dao::JetDescription(3167));
    bool same = true;
    for (int p = 1; p <= grid.Columns().Count() && same; ++p) {
        OnErrorResumeNext([&] {
            const gridex::GridEXColumn& col = grid.Columns().ItemByPosition(p);
            const dao::Field& field = rs->Fields(col.DataField());
            if (field.SourceTable() != table || col.Index() > shown.size())
                return;
            const QVariant now = stored->Fields(field.SourceField()).Value();
            const QVariant& before = shown[col.Index() - 1];
            same = now.isNull() || before.isNull() ? now.isNull() == before.isNull() : now == before;
        });
    }
    stored->Close();
    if (!same)
        throw dao::DaoError(dao::errChangedByOthers, QStringLiteral("DAO.Recordset"),
                            dao::JetDescription(dao::errChangedByOthers));
}

QString CJanus::SqlLiteral(int colIndex) const {
    gridex::GridEX& grid = *m_Bound.m_Janus;
    const gridex::GridEXColumn& col = grid.Columns().Item(colIndex);
    const int type = grid.Recordset()->Fields(col.DataField()).Type();
    return ::SqlLiteral(type, grid.Value(colIndex));
}

void CJanus::m_Janus_MouseDown(int /*Button*/, int /*Shift*/, int X, int Y) {
    if (gridex::GridEX* grid = m_Bound.m_Janus)
        OnErrorResumeNext([&] { m_State.m_MouseDownRow = grid->RowFromPoint(X, Y); });
}

// With AllowEditRowColChange off, an edited row cannot be left: one move back, no loop.
void CJanus::m_Janus_RowColChange(int LastRow, int /*LastCol*/) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || AllowEditRowColChange || LastRow == 0) return;
    if (grid->Row() == LastRow || (m_State.m_Mode != 1 && m_State.m_Mode != 2)) return;
    if (m_State.m_RestoringRow) {
        m_State.m_RestoringRow = false;
        return;
    }
    m_State.m_RestoringRow = true;
    // A row that no longer exists (the list was re-read) is not returned to.
    OnErrorResumeNext([&] { grid->SetRow(LastRow); });
    // A move back that raised no notification must not leave the lock set.
    if (grid->Row() != LastRow) m_State.m_RestoringRow = false;
}

void CJanus::m_Janus_RowDisplay(gridex::GridEXRowData& RowBuffer) {
    OnErrorResumeNext([&] {
        const QString key = QString::number(RowBuffer.Position()) + QLatin1Char(':');
        if (m_RowHeights.Contains(key)) RowBuffer.SetRowHeight(m_RowHeights.Item(key)->Value.toInt());
    });
}

// With Shift held only the row under the last press changes, and its height is remembered.
void CJanus::m_Janus_RowHeightChange(int NewRowHeight, bool& Cancel) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid || !(QApplication::keyboardModifiers() & Qt::ShiftModifier)) return;
    OnErrorReport("CJanus.m_Janus_RowHeightChange", [&] {
        const int row = m_State.m_MouseDownRow;
        grid->GetRowData(row).SetRowHeight(NewRowHeight);
        OnErrorResumeNext([&] {
            const QString key = QString::number(row) + QLatin1Char(':');
            if (m_RowHeights.Contains(key)) {
                m_RowHeights.Item(key)->Value = QString::number(NewRowHeight);
            } else {
                auto value = std::make_shared<CValue>();
                value->Key = key;
                value->Value = QString::number(NewRowHeight);
                m_RowHeights.Add(value, key);
            }
        });
        Cancel = true;
        grid->Refetch();
    });
}
