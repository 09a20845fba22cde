#pragma once

#include <QRect>
#include <QWidget>

namespace zelbora {

// The filled part of an upright gauge: the share of the bar that Value covers
// between Min and Max, held within 0 to 1. A range that is empty or reversed
// (Max at or below Min), or any value that is not finite, fills nothing.
struct GaugeFill
{
    static GaugeFill For(float min, float max, float value);

    // The part of the bar's inside that the fill covers, from the bottom up,
    // in whole pixels.
    QRect Within(const QRect& inside) const;

    double fraction = 0.0;
};

// A vertical bar, taller than wide, that shows Value within Min to Max as a
// progress bar does. All three are single precision, as the controller reads
// and writes them; nothing is clamped on the way in, only in the drawing.
class GaugeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GaugeWidget(const QString& name, QWidget* parent = nullptr);

    float Min() const { return min_; }
    float Max() const { return max_; }
    float Value() const { return value_; }

    QSize sizeHint() const override;

public slots:
    void SetMin(float min);
    void SetMax(float max);
    void SetValue(float value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refill();

    float min_ = 0.0f;
    float max_ = 100.0f;
    float value_ = 0.0f;
    GaugeFill fill_;
};

} // namespace zelbora
