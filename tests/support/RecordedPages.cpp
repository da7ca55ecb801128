/*
 * Records the texts a painter draws onto pages and draws nothing. RecordedPages is the paint
 * device, and its engine, a RecordingEngine, keeps each text item with its box and its clip, both
 * mapped into device pixels. The engine holds a reference to the device's page counter, so after
 * NewPage every later text carries the new page number. The query methods read the engine's single
 * list in the order the texts were drawn.
 */
#include "support/RecordedPages.h"

#include "platform/gridex/PageDeviceMetric.h"

#include <QFontInfo>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

// Keeps the texts and follows the transform and the clip; draws nothing.
class RecordingEngine : public QPaintEngine {
public:
    // The page is held by reference, not copied, so each text takes the page number that is
    // current when it is drawn.
    explicit RecordingEngine(const int& page) : QPaintEngine(QPaintEngine::AllFeatures), page_(page) {}

    std::vector<RecordedPages::Text> Texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}

    // The transform is taken before the clip, so a clip set in the same state change is mapped
    // through the transform that comes with it.
    void updateState(const QPaintEngineState& state) override {
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
        if (dirty & QPaintEngine::DirtyClipEnabled)
            clipEnabled_ = state.isClipEnabled();
        if (dirty & QPaintEngine::DirtyClipPath)
            Clip(state.clipOperation(), state.clipPath().boundingRect());
        if (dirty & QPaintEngine::DirtyClipRegion)
            Clip(state.clipOperation(), QRectF(state.clipRegion().boundingRect()));
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // The box runs up from the baseline point by the ascent and down by the descent: at y 100
        // with ascent 12 and descent 3 it spans 88 to 103 before mapping.
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        std::optional<QRectF> clip;
        if (clipEnabled_ && clip_)
            clip = clip_;
        // The square root of the determinant's magnitude is the transform's linear scale: scaled
        // by 2 each way, the determinant is 4, so a 10-point font is recorded as 20.
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        Texts.push_back({page_, item.text(), transform_.mapRect(box), clip, item.font().pointSizeF() * scale,
                         item.font().bold(), item.font().italic(), QFontInfo(item.font()).family()});
    }

private:
    // NoClip drops the clip. An intersection with an existing clip narrows it. Any other
    // operation, or an intersection when there is no clip yet, replaces it. Every operation except
    // NoClip also turns clipping on.
    void Clip(Qt::ClipOperation operation, const QRectF& rect) {
        const QRectF mapped = transform_.mapRect(rect);
        if (operation == Qt::NoClip)
            clip_.reset();
        else if (operation == Qt::IntersectClip && clip_)
            clip_ = clip_->intersected(mapped);
        else
            clip_ = mapped;
        if (operation != Qt::NoClip)
            clipEnabled_ = true;
    }

    const int& page_;
    QTransform transform_;
    std::optional<QRectF> clip_;
    bool clipEnabled_ = false;
};

bool RecordedPages::Text::Whole() const {
    // Half a device pixel of rounding either way.
    return !Clip || Clip->adjusted(-0.5, -0.5, 0.5, 0.5).contains(Box);
}

RecordedPages::RecordedPages(const QPageLayout& layout, int dpi)
    : engine_(std::make_unique<RecordingEngine>(page_)), size_(layout.paintRectPixels(dpi).size()), dpi_(dpi) {}

RecordedPages::~RecordedPages() = default;

void RecordedPages::NewPage() { ++page_; }

const std::vector<RecordedPages::Text>& RecordedPages::Texts() const { return engine_->Texts; }

std::vector<RecordedPages::Text> RecordedPages::OnPage(int page) const {
    std::vector<Text> texts;
    for (const Text& t : engine_->Texts)
        if (t.Page == page)
            texts.push_back(t);
    return texts;
}

// Page 0 matches any page. The pointer points into the recorded list and stays valid only until
// the next text is drawn.
const RecordedPages::Text* RecordedPages::Find(const QString& string, int page) const {
    for (const Text& t : engine_->Texts)
        if (t.String == string && (page == 0 || t.Page == page))
            return &t;
    return nullptr;
}

QString RecordedPages::Reading() const {
    QStringList texts;
    for (const Text& t : engine_->Texts)
        texts.append(t.String);
    return texts.join(QLatin1Char(' ')).simplified();
}

QPaintEngine* RecordedPages::paintEngine() const { return engine_.get(); }

int RecordedPages::metric(PaintDeviceMetric metric) const { return gridex::PageDeviceMetric(metric, size_, dpi_); }
