#pragma once

#include <QPaintDevice>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class RecordingEngine;

// A page of paper that keeps what is drawn on it: every text with the box its glyphs cover and the
// clip it was drawn under (both in the device's pixels), page by page. Lets a test read a rendered
// printout: whether each text stands whole inside its cell and where each line lies.
class RecordedPages : public QPaintDevice {
public:
    struct Text {
        int Page;            // from 1
        QString String;
        QRectF Box;
        std::optional<QRectF> Clip;
        double PointSize;    // as printed, after any scaling
        bool Bold;
        bool Italic;
        QString Face;        // the installed face the text is drawn in
        // The whole text lies inside its clip.
        bool Whole() const;
    };

    // The printable area of the page layout at the given resolution.
    explicit RecordedPages(const QPageLayout& layout, int dpi = 600);
    ~RecordedPages() override;

    void NewPage();
    int Pages() const { return page_; }
    QSizeF Size() const { return size_; }
    const std::vector<Text>& Texts() const;
    // The texts of one page, and the first text that equals the string (nullptr when none).
    std::vector<Text> OnPage(int page) const;
    const Text* Find(const QString& string, int page = 0) const;
    // Every text in the order drawn, one blank between two and runs of blanks as one: a value
    // drawn as several lines reads as its simplified() text.
    QString Reading() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<RecordingEngine> engine_;
    QSizeF size_;
    int dpi_;
    int page_ = 1;
};
