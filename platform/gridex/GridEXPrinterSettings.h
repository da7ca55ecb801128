#pragma once

#include <QFont>
#include <QMap>
#include <QPageLayout>
#include <QString>

class QWidget;

namespace gridex {

// How a grid prints: numbered page header and footer texts (each number is one line, from 1),
// the footer font, the page layout and three switches the print preview sets before each rendering.
class GridEXPrinterSettings {
public:
    GridEXPrinterSettings();

    QString HeaderString(int position) const { return headers_.value(position); }
    void SetHeaderString(int position, const QString& text) { headers_[position] = text; }
    QString FooterString(int position) const { return footers_.value(position); }
    void SetFooterString(int position, const QString& text) { footers_[position] = text; }
    const QMap<int, QString>& HeaderStrings() const { return headers_; }
    const QMap<int, QString>& FooterStrings() const { return footers_; }

    const QFont& FooterFont() const { return footerFont_; }
    void SetFooterFont(const QFont& font) { footerFont_ = font; }

    // True: the page header and the column headers repeat on every page; False: first page only.
    bool RepeatHeaders = true;
    // The print job's name.
    QString DocumentName;
    // 1: the printout is scaled down to the page width, no further than its smallest print size;
    // 0: it keeps its size. Columns that still do not fit go on on following pages.
    int FitColumnsToPage = 1;

    const QPageLayout& PageLayout() const { return pageLayout_; }
    void SetPageLayout(const QPageLayout& layout) { pageLayout_ = layout; }
    // The page-setup dialog, owned by the given window; true when accepted.
    bool ShowPageSetup(QWidget* owner);

    void Clear();

private:
    QMap<int, QString> headers_;
    QMap<int, QString> footers_;
    QFont footerFont_;
    QPageLayout pageLayout_;
};

} // namespace gridex
