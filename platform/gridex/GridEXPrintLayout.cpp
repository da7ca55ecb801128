/*
 * The constructor runs the steps in order. Measure finds line metrics, column widths and each
 * row's line count. Fit chooses the scale and rescales the page. MeasureCaptions counts group
 * caption lines in the rescaled page width. SplitIntoBands places columns into page-wide bands.
 * The order matters: captions need page_ as Fit left it, and bands need padding_, which Fit sets.
 * MeasureRows may run twice, once widening columns and once recounting lines after columns were
 * narrowed or widened.
 */
#include "platform/gridex/GridEXPrintLayout.h"

#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXPrintFont.h"
#include "platform/gridex/GridEXPrintLines.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>

namespace gridex {

namespace {

// The measuring tells how far it is every so many rows.
constexpr int MeasuredEvery = 200;

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

GridEXPrintLayout::GridEXPrintLayout(const GridEX& grid, const QPaintDevice& device, const QSizeF& page,
                                     const Measured& measured)
    : page_(page) {
    Measure(grid, device, measured);
    // A font with no point size (pointSizeF gives -1) counts as MinimumPointSize, so Fit's lower
    // bound MinimumPointSize / pointSize is 1 and such a printout is never scaled down.
    const double points = grid.Font().pointSizeF();
    Fit(grid.PrinterProperties().FitColumnsToPage == 1, points > 0 ? points : MinimumPointSize);
    MeasureCaptions(grid, device);
    // The first split has no number column; only when the columns spill into a second band is the
    // split redone with numbers leading every band.
    SplitIntoBands(false);
    if (bands_.size() > 1)
        SplitIntoBands(true);
}

// Height(3) is lineHeight + 2 × lineSpacing + 2 × textTop; a count of 0 or less is taken as 1, so
// one line with textTop at 0.2 × lineHeight gives 1.4 × lineHeight.
double GridEXPrintLayout::Height(int lines) const {
    return lineHeight_ + (std::max(lines, 1) - 1) * lineSpacing_ + 2 * textTop_;
}

void GridEXPrintLayout::Measure(const GridEX& grid, const QPaintDevice& device, const Measured& measured) {
    // Screen pixels to device pixels.
    const double k = device.logicalDpiX() / double(forms::PixelsPerInch);
    gap_ = 3 * k;
    const QFont font = PrintFont(grid.Font());
    const QFontMetricsF metrics(font, &device);
    lineHeight_ = metrics.height();
    lineSpacing_ = metrics.lineSpacing();
    textTop_ = 0.2 * lineHeight_;
    const GridEXPrintLines plain(font, device);
    const GridEXPrintLines bold(Bold(font), device);

    // Each shown column starts at its grid width in device pixels minus both gaps, but never
    // narrower than its caption in bold.
    for (const GridEXColumn* column : grid.Columns().InPositionOrder())
        if (column->Visible()) {
            // Captions take one line, above wrapped columns too.
            columns_.push_back(
                {column, std::max(column->Width() * k - 2 * gap_, bold.Widest(column->Caption())), column->WordWrap()});
        }

    bool rewrapped = false;
    // The first pass widens columns and returns the number of data rows; with 1234 rows the number
    // column is as wide as "1234" in the plain font, or as its caption in bold if that is wider,
    // and as "1" when there are no data rows.
    const int numbered = MeasureRows(grid, device, true, measured, &rewrapped);
    numberWidth_ = std::max(bold.Widest(NumberCaption()), plain.Widest(QString::number(std::max(numbered, 1))));
    // Values narrowed to the page take more lines than were counted, values of a column widened
    // to a later row's word fewer.
    if (LimitToPage() || rewrapped)
        MeasureRows(grid, device, false, measured);
}

int GridEXPrintLayout::MeasureRows(const GridEX& grid, const QPaintDevice& device, bool widen, const Measured& progress,
                                   bool* rewrapped) {
    const QFont font = PrintFont(grid.Font());
    const GridEXPrintLines plain(font, device);
    const GridEXPrintLines bold(Bold(font), device);
    const int count = grid.RowCount();
    rows_.clear();
    rows_.reserve(count);
    int number = 0;
    // The wrapping columns whose lines were counted at their width so far.
    std::vector<bool> wrapped(columns_.size(), false);
    for (int row = 1; row <= count; ++row) {
        if (progress && (row - 1) % MeasuredEvery == 0)
            progress(row - 1, count);
        // Rows are read ahead in blocks starting at 1, 10001, 20001 and so on.
        if ((row - 1) % RowsReadTogether == 0)
            grid.ReadAhead(row, RowsReadTogether);
        const GridEXRowData data = grid.GetRowData(row);
        const int type = data.RowType();
        // A row starts at one line and number 0; data rows have level 0, group rows the model's
        // group level, and ContinuedLines stays 0 until MeasureCaptions.
        Row measured{1, 0, type, type == jgexRowTypeRecord ? 0 : grid.Model().GroupLevel(row), 0};
        // Group headers have no cell text; their lines are counted in MeasureCaptions.
        if (type != jgexRowTypeGroupHeader) {
            // Group footers are measured in bold and take no number, so numbers count data rows
            // only.
            const bool footer = data.RowType() == jgexRowTypeGroupFooter;
            const GridEXPrintLines& lines = footer ? bold : plain;
            if (!footer)
                measured.Number = ++number;
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                Column& c = columns_[i];
                const QString text = data.Text(c.Source->Index());
                if (text.isEmpty())
                    continue;
                // A column that does not wrap widens to its widest line; one that wraps widens
                // only to its widest word, with its current width passed as atLeast so paragraphs
                // that already fit are not taken apart.
                const bool widens = widen && !c.Source->WordWrap();
                if (widens) {
                    c.TextWidth = std::max(c.TextWidth, lines.Widest(text));
                } else if (widen) {
                    // The print font may be larger than the one the column was made for.
                    const double word = lines.WidestWord(text, c.TextWidth);
                    if (word > c.TextWidth) {
                        c.TextWidth = word;
                        if (rewrapped && wrapped[i])
                            *rewrapped = true;
                    }
                    wrapped[i] = true;
                }
                // A column that does not wrap passes width 0, so only the text's own line breaks
                // add lines.
                measured.Lines = std::max(measured.Lines, int(lines.Of(text, c.Wraps ? c.TextWidth : 0).size()));
            }
        }
        rows_.push_back(measured);
    }
    if (progress)
        progress(count, count);
    return number;
}

void GridEXPrintLayout::MeasureCaptions(const GridEX& grid, const QPaintDevice& device) {
    const GridEXPrintLines bold(Bold(PrintFont(grid.Font())), device);
    // The width is that of the page after Fit divided it by the scale, which is why this step runs
    // after Fit.
    const double width = CaptionWidth();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (row.Type != jgexRowTypeGroupHeader)
            continue;
        // Entry i of rows_ is grid row i + 1.
        const QString caption = grid.GetRowData(int(i) + 1).GroupCaption();
        row.Lines = std::max(1, int(bold.Of(caption, width).size()));
        // The caption with " (cd.)" appended may wrap into more lines than the caption alone.
        row.ContinuedLines = std::max(1, int(bold.Of(Continued(caption), width).size()));
    }
}

bool GridEXPrintLayout::LimitToPage() {
    // Each column fits on a page after the row's number and the first column, which leads every
    // page of columns and so takes at most half of one.
    const double page = page_.width();
    const double number = numberWidth_ + 2 * gap_;
    bool limited = false;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // With a page of 1000, numberWidth_ 40 and gap_ 5, number is 50; column 0 gets (1000 − 50)
        // / 2 − 10 = 465 when there are other columns, and column 1 gets 1000 − 50 − 10 − (column
        // 0's width + 10), with column 0 already limited.
        double limit = page - number - 2 * gap_;
        if (i == 0 && columns_.size() > 1)
            limit = (page - number) / 2 - 2 * gap_;
        else if (i > 0)
            limit -= columns_.front().TextWidth + 2 * gap_;
        // A page narrower than its leading columns still gives each column some room.
        limit = std::max(limit, gap_);
        if (columns_[i].TextWidth > limit) {
            columns_[i].TextWidth = limit;
            columns_[i].Wraps = true;
            limited = true;
        }
    }
    return limited;
}

void GridEXPrintLayout::Fit(bool fitToPage, double pointSize) {
    double text = 0;
    for (const Column& c : columns_)
        text += c.TextWidth;
    // The gaps keep their size on paper: only the texts are made smaller.
    const double gaps = 2 * gap_ * double(columns_.size());
    if (fitToPage && text + gaps > page_.width() && text > 0)
        scale_ = std::min(1.0, std::max((page_.width() - gaps) / text, MinimumPointSize / pointSize));
    page_ /= scale_;
    padding_ = gap_ / scale_;
}

void GridEXPrintLayout::NumberRows() {
    if (!numbered_)
        SplitIntoBands(true);
}

void GridEXPrintLayout::SplitIntoBands(bool numbered) {
    numbered_ = numbered;
    bands_.clear();
    const double width = page_.width();
    std::vector<Placed> lead;
    if (numbered)
        lead.push_back({nullptr, 0, numberWidth_ + 2 * padding_, numberWidth_, false});
    const double leadWidth = numbered ? lead.front().Width : 0;
    std::vector<Placed> band = lead;
    double left = leadWidth;
    const auto place = [&](const Column& c) {
        band.push_back({c.Source, left, c.TextWidth + 2 * padding_, c.TextWidth, c.Wraps});
        left += band.back().Width;
    };
    for (const Column& c : columns_) {
        // A band keeps its lead (the number) and, after the first band, the repeated first column;
        // a new band starts only when the band holds more than these, so a column wider than the
        // page still gets a band of its own. The 0.5 absorbs rounding.
        const std::size_t leading = lead.size() + (bands_.empty() ? 0 : 1);
        if (band.size() > leading && left + c.TextWidth + 2 * padding_ > width + 0.5) {
            bands_.push_back(band);
            band = lead;
            left = leadWidth;
            place(columns_.front());
        }
        place(c);
    }
    // When there are no columns and no numbers, an empty band is still pushed, so Bands() always
    // has at least one.
    if (!band.empty() || bands_.empty())
        bands_.push_back(band);
}

double GridEXPrintLayout::BandWidth(int band) const {
    const std::vector<Placed>& b = bands_.at(band);
    // The right edge of the last column placed, or 0 for an empty band; at() throws for a band
    // index out of range.
    return b.empty() ? 0 : b.back().Left + b.back().Width;
}

} // namespace gridex
