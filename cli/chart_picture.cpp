#include "cli/chart_picture.h"

#include "chart/auto_scale.h"
#include "chart/chart_image.h"

bool writeChartPicture(const RecordedChart& chart, char separator, QSize size, const QString& file)
{
    ChartContent content;
    static_cast<RecordedChart&>(content) = chart;
    content.decimalSeparator = separator;
    return chartImage(content, autoScaledView(content.series), size).save(file, "PNG");
}
