// The intake wizard's items page: the item-type pick, adding, correcting and deleting items, and
// the typical remarks of both pages.
#include "deposits/dlgKreator.h"

#include "deposits/PickList.h"
#include "frame/ErrorGuard.h"
#include "frame/basCommonSql.h"
#include "grid/CJanus.h"
#include "grid/CRow.h"
#include "grid/RegionalValue.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>
#include <cmath>

namespace {

// The locale's number test: a sign, the decimal comma or an exponent pass, letters do not.
bool IsNumeric(const QString& text) {
    const std::optional<double> number = RegionalValue::Number(text);
    return number && std::isfinite(*number);
}

// A text the common number parser reads a number from: after blanks, an optional sign and decimal
// separator, a digit. Anything else it would read as 0.
bool BeginsWithNumber(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^[ \\t\\n]*[+-]?[ \\t\\n]*[.,]?[0-9]"));
    return leading.match(text).hasMatch();
}

// A blank and the list's selected entry appended to the remarks; nothing without a selection.
void AppendRemark(const QListWidget* list, QPlainTextEdit* remarks) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    remarks->setPlainText(remarks->toPlainText() + QLatin1Char(' ') + selected.first()->text());
}

QString CellText(const QVariant& value) { return RegionalValue::Text(value); }

// An item refused: the message, and the focus in the box refused, not on "Dodaj" that was pressed.
void Refuse(const QString& message, QWidget* box) {
    forms::MsgBox(message);
    box->setFocus();
}

} // namespace

void dlgKreator::ConnectItemsPage() {
    connect(cmdPrzedmioty, &QToolButton::clicked, this, &dlgKreator::cmdPrzedmioty_Click);
    connect(cmdPozycjeAdd, &QPushButton::clicked, this, &dlgKreator::cmdPozycjeAdd_Click);
    connect(cmdPozycjeEdit, &QPushButton::clicked, this, &dlgKreator::cmdPozycjeEdit_Click);
    connect(cmdPozycjeDel, &QPushButton::clicked, this, &dlgKreator::cmdPozycjeDel_Click);
    connect(cmdUwagiAdd, &QPushButton::clicked, this, &dlgKreator::cmdUwagiAdd_Click);
    connect(cmdUwagiPrzyjeciaAdd, &QPushButton::clicked, this, &dlgKreator::cmdUwagiPrzyjeciaAdd_Click);
    connect(lstTypoweUwagi1, &QListWidget::itemSelectionChanged, this, &dlgKreator::lstTypoweUwagi1_Click);
    connect(lstTypoweUwagi2, &QListWidget::itemSelectionChanged, this, &dlgKreator::lstTypoweUwagi2_Click);
    // Entering a list gives it no current entry of its own: only a click or an arrow key selects.
    for (QListWidget* list : {lstTypoweUwagi1, lstTypoweUwagi2})
        list->setCurrentIndex(QModelIndex());
}

void dlgKreator::cmdPrzedmioty_Click() {
    OnErrorReport("dlgKreator.cmdPrzedmioty_Click", [&] {
        const std::optional<PickedRow> type = PickList::Pick(this, QStringLiteral("Wybierz przedmiot"),
                                                             QStringLiteral("SELECT * FROM TYPY_PRZEDMIOTOW"), true);
        if (!type)
            return;
        const QString separator = QStringLiteral(" - ");
        txtPrzedmiot->setText(type->Text("typ") + separator + type->Text("rozmiar") + separator +
                              type->Text("producent") + separator + type->Text("model") + separator +
                              type->Text("samochod_model") + type->Text("rok_produkcji"));
        typPrzedmiotuID = type->Value("typ_przedmiotu_id").toInt();
        txtRok->setText(type->Text("rok_produkcji"));
        txtIlosc->setFocus();
    });
}

void dlgKreator::txtPrzedmiot_KeyUp(int KeyCode, int Shift) {
    OnErrorReport("dlgKreator.txtPrzedmiot_KeyUp", [&] {
        if (KeyCode == forms::vbKeyF2 && Shift == 0)
            cmdPrzedmioty_Click();
    });
}

void dlgKreator::cmdPozycjeAdd_Click() {
    OnErrorReport("dlgKreator.cmdPozycjeAdd_Click", [&] {
        if (txtIlosc->text().isEmpty() || basCommon::ParseNumber(txtIlosc->text()) == 0) {
            Refuse(QStringLiteral("Musisz podać ilość!"), txtIlosc);
            return;
        }
        if (txtStan->text().isEmpty())
            txtStan->setText(QStringLiteral("0"));
        if (!txtNumerPozycji->text().isEmpty() && !IsNumeric(txtNumerPozycji->text())) {
            Refuse(QStringLiteral("Numer musi się składać wyłącznie z cyfr"), txtNumerPozycji);
            return;
        }
        // A year without a number would be stored as 0 without a word.
        if (!txtRok->text().isEmpty() && !BeginsWithNumber(txtRok->text())) {
            Refuse(QStringLiteral("Rok produkcji musi zaczynać się od liczby!"), txtRok);
            return;
        }
        if (typPrzedmiotuID == 0) {
            Refuse(QStringLiteral("Musisz wybrac przedmiotu pozycji!"), txtPrzedmiot);
            return;
        }
        AddPozycje(typPrzedmiotuID, txtPrzedmiot->text(), txtIlosc->text(), txtNumerPozycji->text(), txtStan->text(),
                   txtUwagiPOzycji->toPlainText(), txtRok->text());
        txtNumerPozycji->clear();
        txtStan->clear();
        txtUwagiPOzycji->clear();
        txtNumerPozycji->setFocus();
    });
}

void dlgKreator::AddPozycje(int TypPrzedmiotuId, const QString& Przedmiot, const QString& Ilosc, const QString& Numer,
                            const QString& Stan, const QString& Uwagi, const QString& Rok) {
    OnErrorReport("dlgKreator.AddPozycje", [&] {
        const auto parsed = [](const QString& text, const QVariant& empty) {
            return text.isEmpty() ? empty : QVariant(basCommon::ParseNumber(text));
        };
        CRow row;
        CJanus& items = *JanusPozycje_;
        items.UnboundAddField(row, TypPrzedmiotuId, QStringLiteral("typ_przedmiotu_id"));
        items.UnboundAddField(row, Przedmiot, QStringLiteral("przedmiot"));
        items.UnboundAddField(row, parsed(Ilosc, QStringLiteral("")), QStringLiteral("ilosc"));
        items.UnboundAddField(row, Numer, QStringLiteral("numer"));
        items.UnboundAddField(row, parsed(Stan, 0.0), QStringLiteral("stan_bieznika"));
        items.UnboundAddField(row, Uwagi, QStringLiteral("uwagi"));
        items.UnboundAddField(row, parsed(Rok, QStringLiteral("")), QStringLiteral("rok_produkcji"));
        items.UnboundInsertRow(row, true);
    });
}

// An item copied from an earlier contract without a quantity would be stored as 0: it is refused as
// "Dodaj" refuses one, and the employee corrects it with "Edytuj".
bool dlgKreator::ItemsHaveQuantities() {
    for (const CRowPtr& row : JanusPozycje_->Rows) {
        const std::optional<double> quantity = RegionalValue::Number(row->Fields["ilosc"]->Value);
        if (!quantity || *quantity == 0) {
            forms::MsgBox(QStringLiteral("Musisz podać ilość!"));
            return false;
        }
    }
    return true;
}

void dlgKreator::cmdPozycjeEdit_Click() {
    OnErrorReport("dlgKreator.cmdPozycjeEdit_Click", [&] {
        // Without a current row there is nothing to take back.
        if (jgPozycje->Row() < 1 || jgPozycje->RowCount() == 0)
            return;
        const CJanus& items = *JanusPozycje_;
        typPrzedmiotuID = items.Value(QStringLiteral("typ_przedmiotu_id")).toInt();
        txtPrzedmiot->setText(CellText(items.Value(QStringLiteral("przedmiot"))));
        txtIlosc->setText(CellText(items.Value(QStringLiteral("ilosc"))));
        txtNumerPozycji->setText(CellText(items.Value(QStringLiteral("numer"))));
        txtStan->setText(CellText(items.Value(QStringLiteral("stan_bieznika"))));
        txtUwagiPOzycji->setPlainText(CellText(items.Value(QStringLiteral("uwagi"))));
        txtRok->setText(CellText(items.Value(QStringLiteral("rok_produkcji"))));
        bEdycjaPozycji = true;
        const auto done = qScopeGuard([this] { bEdycjaPozycji = false; });
        jgPozycje->Delete();
    });
}

void dlgKreator::cmdPozycjeDel_Click() {
    OnErrorReport("dlgKreator.cmdPozycjeDel_Click", [&] { jgPozycje->Delete(); });
}

// A row taken back for correction goes without the question.
void dlgKreator::JanusPozycje_BeforeDelete(bool& /*Cancel*/, bool& Response) {
    if (bEdycjaPozycji)
        Response = true;
}

void dlgKreator::cmdUwagiAdd_Click() {
    OnErrorReport("dlgKreator.cmdUwagiAdd_Click", [&] { AppendRemark(lstTypoweUwagi1, txtUwagiPOzycji); });
}

void dlgKreator::lstTypoweUwagi1_Click() {
    OnErrorReport("dlgKreator.lstTypoweUwagi1_Click", [&] { AppendRemark(lstTypoweUwagi1, txtUwagiPOzycji); });
}

void dlgKreator::cmdUwagiPrzyjeciaAdd_Click() {
    OnErrorReport("dlgKreator.cmdUwagiPrzyjeciaAdd_Click", [&] { AppendRemark(lstTypoweUwagi2, txtPUwagi); });
}

void dlgKreator::lstTypoweUwagi2_Click() {
    OnErrorReport("dlgKreator.lstTypoweUwagi2_Click", [&] { AppendRemark(lstTypoweUwagi2, txtPUwagi); });
}
