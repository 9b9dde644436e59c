// Our scanline rasterizer against QPainter and AGG on the same workloads and
// a window-sized Format_RGB32 surface, on one thread, with the ratios of the
// medians printed after the runs. QPainter draws as an expert would:
// antialiasing off, outlines with a cosmetic pen, discs of one colour with a
// solid brush and no pen. AGG (when built with it) draws its Bresenham
// ellipses without antialiasing. Ours runs through the canvas, as the viewer
// draws (a batch recorded, then drawn, back to front where that pays), and
// through the rasterizer alone, one ellipse after another; the limit replays
// the very runs of pixels the rasterizer sets, recorded once.
#include "bench_summary.h"
#include "support/colour_names.h"
#include "raster/canvas.h"
#include "raster/ellipse_raster.h"
#include "raster/raster_runs.h"
#include "values/int_rect.h"
#include "threads/worker_pool.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#if defined(ORBIVANE_HAVE_AGG)
#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_renderer_primitives.h>
#include <agg_rendering_buffer.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kWidth = 1008;
constexpr int kHeight = 378;
constexpr double kPi = 3.14159265358979323846;

struct Shape {
    IntRect box;
    Colour color;
    bool filled = false;  // in its outline's colour, as the viewer fills
};

using Workload = std::vector<Shape>;

IntRect CircleBox(long long centreX, long long centreY, long long radius) {
    return IntRect{std::int32_t(centreX - radius), std::int32_t(centreY - radius), std::int32_t(centreX + radius),
                 std::int32_t(centreY + radius)};
}

// Circles with centres over the surface and radii drawn from [minRadius, maxRadius].
Workload CirclesOverSurface(int count, int minRadius, int maxRadius, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), radius(minRadius, maxRadius);
    std::uniform_int_distribution<Colour> color(0, 0xFFFFFF);
    Workload shapes;
    for (int i = 0; i < count; ++i) {
        const int cx = x(random), cy = y(random), r = radius(random);
        shapes.push_back({CircleBox(cx, cy, r), color(random)});
    }
    return shapes;
}

// The shapes with every one for which filledAt(i) holds filled.
template <typename FilledAt>
Workload WithFills(Workload shapes, const FilledAt& filledAt) {
    for (std::size_t i = 0; i < shapes.size(); ++i)
        shapes[i].filled = filledAt(i);
    return shapes;
}

Workload AllFilled(const Workload& shapes) {
    return WithFills(shapes, [](std::size_t) { return true; });
}

// A tick's mix: every fourth circle filled, as in the motion benchmark.
Workload TickMix(const Workload& shapes) {
    return WithFills(shapes, [](std::size_t i) { return i % 4 == 0; });
}

// The examples' mix: 524 of the 941 circles of the scenes in examples/ are
// filled, spread evenly through the list.
Workload ExamplesMix(const Workload& shapes) {
    return WithFills(shapes, [](std::size_t i) { return (i * 524) % 941 < 524; });
}

// Circles with radii drawn from [minRadius, maxRadius] and centres anywhere
// the circle still meets the surface.
Workload CirclesMeetingSurface(int count, int minRadius, int maxRadius, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> radius(minRadius, maxRadius);
    std::uniform_int_distribution<Colour> color(0, 0xFFFFFF);
    Workload shapes;
    while (int(shapes.size()) < count) {
        const int r = radius(random);
        const int cx = std::uniform_int_distribution<int>(-r, kWidth + r)(random);
        const int cy = std::uniform_int_distribution<int>(-r, kHeight + r)(random);
        const double nearestX = std::clamp(cx, 0, kWidth), nearestY = std::clamp(cy, 0, kHeight);
        if (std::hypot(cx - nearestX, cy - nearestY) < r)
            shapes.push_back({CircleBox(cx, cy, r), color(random)});
    }
    return shapes;
}

// Circles of one radius whose edge passes through a point of the surface.
Workload EdgesCrossingSurface(int count, double radius, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight), angle(0, 2 * kPi);
    std::uniform_int_distribution<Colour> color(0, 0xFFFFFF);
    Workload shapes;
    for (int i = 0; i < count; ++i) {
        const double onEdgeX = x(random), onEdgeY = y(random), direction = angle(random);
        shapes.push_back({CircleBox(std::llround(onEdgeX + radius * std::cos(direction)),
                                    std::llround(onEdgeY + radius * std::sin(direction)), std::llround(radius)),
                          color(random)});
    }
    return shapes;
}

Workload Repeated(const IntRect& box, int count, bool filled) {
    return Workload(std::size_t(count), Shape{box, kNavy, filled});
}

// `count` outlines of one square box size down the surface's left side,
// `shift` columns past it: shifted, each is cut by the side.
Workload BoxesAtLeftSide(int count, int side, int shift) {
    Workload shapes;
    for (int i = 0; i < count; ++i) {
        const int top = (i * 7) % (kHeight - side + 1);
        shapes.push_back({IntRect{-shift, top, side - shift, top + side}, Colour(i * 7919 & 0xFFFFFF)});
    }
    return shapes;
}

const IntRect kWindowEllipse{0, 0, kWidth, kHeight};
const IntRect kWindowWideCircle{0, kHeight / 2 - kWidth / 2, kWidth, kHeight / 2 + kWidth / 2};

QImage NewSurface() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Through the canvas, which the viewer keeps from one batch to the next.
void DrawOurs(Canvas& canvas, const Workload& shapes) {
    for (const Shape& shape : shapes) {
        canvas.Pen()->SetColor(shape.color);
        canvas.Brush()->SetStyle(BrushStyle::Clear);
        if (shape.filled)
            canvas.Brush()->SetColor(shape.color);
        canvas.Ellipse(shape.box.Left, shape.box.Top, shape.box.Right, shape.box.Bottom);
    }
    canvas.Flush();
}

void DrawOurs(QImage& image, const Workload& shapes) {
    Canvas canvas(&image, WorkerPool::Shared());
    DrawOurs(canvas, shapes);
}

PixelSurface SurfaceOf(QImage& image) {
    return PixelSurface{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                        int(image.bytesPerLine() / sizeof(std::uint32_t))};
}

// The rasterizer alone: each ellipse drawn whole in turn, nothing culled.
void DrawRasterizerAlone(QImage& image, const Workload& shapes) {
    const PixelSurface surface = SurfaceOf(image);
    for (const Shape& shape : shapes) {
        const std::uint32_t pixel = ToSurfacePixel(shape.color);
        RasterizeEllipse(surface, shape.box.Left, shape.box.Top, shape.box.Right, shape.box.Bottom, pixel, shape.filled,
                         pixel);
    }
}

// Boxes beyond 32-bit sides, as a deep zoom makes them: `count` outlines of
// radius `radius` whose edges cross the surface's middle at angles all round.
struct WideBox {
    std::int64_t left, top, right, bottom;
};

std::vector<WideBox> WideEdgesCrossingSurface(int count, double radius) {
    std::vector<WideBox> boxes;
    for (int i = 0; i < count; ++i) {
        const double angle = 6.283185307179586 * (i + 0.5) / count;
        const auto x = std::int64_t(kWidth / 2.0 + radius * std::cos(angle));
        const auto y = std::int64_t(kHeight / 2.0 + radius * std::sin(angle));
        const auto r = std::int64_t(radius);
        boxes.push_back({x - r, y - r, x + r, y + r + i % 2});  // every other one a pixel off square
    }
    return boxes;
}

void DrawWideAlone(QImage& image, const std::vector<WideBox>& boxes) {
    const PixelSurface surface = SurfaceOf(image);
    for (const WideBox& box : boxes)
        RasterizeEllipseWide(surface, box.left, box.top, box.right, box.bottom, 0xFFFFFFFFu, false, 0xFFFFFFFFu);
}

QColor ToQColor(Colour color) { return QColor::fromRgb(ToSurfacePixel(color)); }

void DrawQPainter(QImage& image, const Workload& shapes) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Shape& shape : shapes) {
        if (shape.filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QBrush(ToQColor(shape.color)));
        } else {
            painter.setPen(QPen(ToQColor(shape.color), 0));
            painter.setBrush(QBrush(Qt::NoBrush));
        }
        painter.drawEllipse(QRect(shape.box.Left, shape.box.Top, shape.box.Right - shape.box.Left,
                                  shape.box.Bottom - shape.box.Top));
    }
}

#if defined(ORBIVANE_HAVE_AGG)
// AGG's Bresenham ellipses on the same surface (its bytes are blue, green,
// red, alpha), centred in each box with half the box's sides as radii: one
// pixel wider than the box, AGG's ellipse taking both ends of its diameter.
// Its integer steps hold radii up to about 1000.
void DrawAgg(QImage& image, const Workload& shapes) {
    agg::rendering_buffer buffer(image.bits(), unsigned(image.width()), unsigned(image.height()),
                                 int(image.bytesPerLine()));
    agg::pixfmt_bgra32 pixels(buffer);
    agg::renderer_base<agg::pixfmt_bgra32> base(pixels);
    agg::renderer_primitives<agg::renderer_base<agg::pixfmt_bgra32>> primitives(base);
    for (const Shape& shape : shapes) {
        const QColor color = ToQColor(shape.color);
        const agg::rgba8 pixel(agg::int8u(color.red()), agg::int8u(color.green()), agg::int8u(color.blue()), 255);
        const IntRect& box = shape.box;
        const int x = box.Left + (box.Right - box.Left) / 2, y = box.Top + (box.Bottom - box.Top) / 2;
        const int rx = (box.Right - box.Left) / 2, ry = (box.Bottom - box.Top) / 2;
        if (shape.filled) {
            primitives.fill_color(pixel);
            primitives.solid_ellipse(x, y, rx, ry);
        } else {
            primitives.line_color(pixel);
            primitives.ellipse(x, y, rx, ry);
        }
    }
}
#endif

// A run of pixels the rasterizer sets: where on the surface, how many, which.
struct PixelRun {
    std::size_t at;
    int length;
    std::uint32_t pixel;
};

// The runs each shape sets, drawn alone, in drawing order: found by drawing it
// on a clear surface and reading back its box.
std::vector<PixelRun> RunsOf(const Workload& shapes) {
    constexpr std::uint32_t kClear = 0u;  // no drawn pixel has alpha 0
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    const auto stride = std::size_t(image.bytesPerLine()) / sizeof(std::uint32_t);
    std::fill_n(bits, stride * kHeight, kClear);
    std::vector<PixelRun> runs;
    for (const Shape& shape : shapes) {
        DrawRasterizerAlone(image, Workload{shape});
        const int x0 = std::clamp(shape.box.Left, 0, kWidth), x1 = std::clamp(shape.box.Right, 0, kWidth);
        const int y0 = std::clamp(shape.box.Top, 0, kHeight), y1 = std::clamp(shape.box.Bottom, 0, kHeight);
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row = bits + std::size_t(y) * stride;
            for (int x = x0; x < x1;) {
                if (row[x] == kClear) {
                    ++x;
                    continue;
                }
                const int first = x;
                while (x < x1 && row[x] == row[first])
                    ++x;
                runs.push_back({std::size_t(y) * stride + std::size_t(first), x - first, row[first]});
            }
            std::fill(row + x0, row + x1, kClear);
        }
    }
    return runs;
}

void ReplayRuns(QImage& image, const std::vector<PixelRun>& runs) {
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    for (const PixelRun& run : runs)
        FillPixelRun(bits + run.at, run.length, run.pixel);
    benchmark::DoNotOptimize(bits);
}

// The same runs as single pixels: where and which, one store each.
struct PixelSet {
    std::size_t at;
    std::uint32_t pixel;
};

std::vector<PixelSet> PixelsOf(const std::vector<PixelRun>& runs) {
    std::vector<PixelSet> pixels;
    for (const PixelRun& run : runs)
        for (int i = 0; i < run.length; ++i)
            pixels.push_back({run.at + std::size_t(i), run.pixel});
    return pixels;
}

void ReplayPixels(QImage& image, const std::vector<PixelSet>& pixels) {
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    for (const PixelSet& pixel : pixels)
        bits[pixel.at] = pixel.pixel;
    benchmark::DoNotOptimize(bits);
}

void Register(const std::string& name, std::function<void()> draw) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [draw](benchmark::State& state) {
                                     for (auto _ : state)
                                         draw();
                                 })
        ->Unit(benchmark::kMicrosecond);
}

// The surface every benchmark draws on, and the canvas on it.
struct Target {
    QImage& image;
    Canvas& canvas;
};

// Registers the workload drawn by our canvas and by QPainter.
void RegisterBothWays(const std::string& name, const Workload& shapes, const Target& target) {
    QImage& image = target.image;
    Register(name + "/ours", [&canvas = target.canvas, shapes] { DrawOurs(canvas, shapes); });
    Register(name + "/qpainter", [&image, shapes] { DrawQPainter(image, shapes); });
}

// And by the rasterizer alone, and by AGG where it is built in.
void RegisterEveryWay(const std::string& name, const Workload& shapes, const Target& target) {
    QImage& image = target.image;
    RegisterBothWays(name, shapes, target);
    Register(name + "/rasterizer_alone", [&image, shapes] { DrawRasterizerAlone(image, shapes); });
#if defined(ORBIVANE_HAVE_AGG)
    Register(name + "/agg", [&image, shapes] { DrawAgg(image, shapes); });
#endif
}

// How well a picture of one circle follows the exact circle through the
// centres of its box's extreme pixels.
struct ArcQuality {
    long long pixelsSet = 0;
    long long pixelsNearCircle = 0;  // within 1.5 px of the exact circle
    long long crossings = 0;         // of the pixel rows' and columns' centre lines
    long long crossingsCovered = 0;  // with a set pixel within 1 px
};

ArcQuality MeasureArc(const QImage& image, QRgb background, const IntRect& box) {
    const long double centreX = (static_cast<long double>(box.Left) + box.Right) / 2;
    const long double centreY = (static_cast<long double>(box.Top) + box.Bottom) / 2;
    const long double radius = (static_cast<long double>(box.Right) - box.Left - 1) / 2;
    const auto isSet = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kWidth && y < kHeight && image.pixel(x, y) != background;
    };
    const auto setNear = [&](long double x, long double y) {
        const int px = int(std::floor(x)), py = int(std::floor(y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isSet(px + dx, py + dy) && std::hypot(px + dx + 0.5L - x, py + dy + 0.5L - y) <= 1)
                    return true;
        return false;
    };
    ArcQuality quality;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (isSet(x, y)) {
                ++quality.pixelsSet;
                const long double distance = std::hypot(x + 0.5L - centreX, y + 0.5L - centreY) - radius;
                quality.pixelsNearCircle += std::fabs(distance) <= 1.5L;
            }
    const auto crossLine = [&](long double at, long double lineCentre, long double alongCentre, long double limit,
                               bool rows) {
        const long double offset = at - lineCentre;
        const long double square = (radius - offset) * (radius + offset);
        if (square < 0)
            return;
        for (long double along : {alongCentre - std::sqrt(square), alongCentre + std::sqrt(square)})
            if (along >= 0 && along < limit) {
                ++quality.crossings;
                quality.crossingsCovered += rows ? setNear(along, at) : setNear(at, along);
            }
    };
    for (int y = 0; y < kHeight; ++y)
        crossLine(y + 0.5L, centreY, centreX, kWidth, true);
    for (int x = 0; x < kWidth; ++x)
        crossLine(x + 0.5L, centreX, centreY, kHeight, false);
    return quality;
}

// The pixels the workload's shapes set on the surface, one shape at a time.
long long PixelsCovered(const Workload& shapes) {
    long long covered = 0;
    for (const Shape& shape : shapes) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(0xFF000000u);
        DrawOurs(image, Workload{Shape{shape.box, kWhite, shape.filled}});
        const auto* bits = reinterpret_cast<const std::uint32_t*>(image.constBits());
        covered += std::count(bits, bits + std::size_t(kWidth) * kHeight, 0xFFFFFFFFu);
    }
    return covered;
}

// The rows of one filled disc drawn alone: each row's first column and
// length (a filled disc has one run a row).
struct RowRun {
    int row;
    int first;
    int length;
};

std::vector<RowRun> RowsOf(const IntRect& box) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    DrawOurs(image, Workload{Shape{box, kWhite, true}});
    std::vector<RowRun> runs;
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        const auto* first = std::find(row, row + kWidth, 0xFFFFFFFFu);
        const auto* end = std::find(first, row + kWidth, 0xFF000000u);
        if (first != end)
            runs.push_back({y, int(first - row), int(end - first)});
    }
    return runs;
}

void ReportArcs(const char* radiusName, const Workload& shapes) {
    for (const bool ours : {true, false}) {
        ArcQuality total;
        for (const Shape& shape : shapes) {
            QImage image = NewSurface();
            const Workload one{shape};
            if (ours)
                DrawOurs(image, one);
            else
                DrawQPainter(image, one);
            const ArcQuality quality = MeasureArc(image, QColor(Qt::white).rgb(), shape.box);
            total.pixelsSet += quality.pixelsSet;
            total.pixelsNearCircle += quality.pixelsNearCircle;
            total.crossings += quality.crossings;
            total.crossingsCovered += quality.crossingsCovered;
        }
        const auto percent = [](long long part, long long whole) { return whole ? 100.0 * part / whole : 0.0; };
        std::printf("  radius %s, %-8s: %8.1f pixels set per circle, %6.2f%% within 1.5 px of the circle, "
                    "%6.2f%% of the crossings covered within 1 px\n",
                    radiusName, ours ? "ours" : "QPainter", double(total.pixelsSet) / shapes.size(),
                    percent(total.pixelsNearCircle, total.pixelsSet), percent(total.crossingsCovered, total.crossings));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!InitializeWithRepetitions(argc, argv))
        return 1;
    // The targets are for one thread.
    WorkerPool::Shared().SetThreads(1);
    const std::string loadAtStart = LoadAverage();
    // Box sides for the stamps against the rows they replace: a stamp draws a
    // box whose columns all lie on the surface, rows draw one that a side cuts.
    const std::vector<int> stampSides = {4, 8, 16, 32, 64, 96, 128};

    QImage image = NewSurface();
    Canvas canvas(&image, WorkerPool::Shared());
    const Target target{image, canvas};
    const Workload smallCircles = CirclesOverSurface(6000, 1, 60, 20240601u);
    const Workload smallDiscs = AllFilled(smallCircles);
    const Workload largeDiscs = AllFilled(CirclesOverSurface(200, 200, 2000, 20240602u));
    const Workload largeDiscsMeeting = AllFilled(CirclesMeetingSurface(200, 200, 2000, 20240604u));
    // Outlines and large discs in turn: a mixed batch that pays for the cover.
    const Workload largeMixed =
        WithFills(CirclesOverSurface(200, 200, 2000, 20240602u), [](std::size_t i) { return i % 2 == 0; });
    const std::vector<std::pair<const char*, double>> hugeRadii = {{"1E5", 1e5}, {"1E7", 1e7}, {"1E9", 1e9}};
    std::map<std::string, Workload> hugeCircles;
    for (const auto& [name, radius] : hugeRadii)
        hugeCircles[name] = EdgesCrossingSurface(100, radius, 20240603u);

    RegisterEveryWay("outlines_6000_r1-60", smallCircles, target);
    const std::vector<PixelRun> outlineRuns = RunsOf(smallCircles);
    Register("outlines_6000_r1-60/span_replay", [&image, runs = outlineRuns] { ReplayRuns(image, runs); });
    Register("outlines_6000_r1-60/pixel_replay",
             [&image, pixels = PixelsOf(outlineRuns)] { ReplayPixels(image, pixels); });
    RegisterEveryWay("filled_6000_r1-60", smallDiscs, target);
    // The mixed batches' runs replayed too: what writing their pixels costs,
    // which bounds the ratio against QPainter of any drawing front to back
    // (the cover, back to front, leaves hidden pixels unwritten).
    for (const auto& [name, shapes] : {std::pair<const char*, Workload>{"mixed_6000_r1-60_tick", TickMix(smallCircles)},
                                       {"mixed_6000_r1-60_examples", ExamplesMix(smallCircles)}}) {
        RegisterEveryWay(name, shapes, target);
        Register(std::string(name) + "/span_replay", [&image, runs = RunsOf(shapes)] { ReplayRuns(image, runs); });
    }
    for (const auto& [name, shapes] : {std::pair<const char*, const Workload*>{"filled_200_r200-2000", &largeDiscs},
                                       {"filled_200_r200-2000_meeting", &largeDiscsMeeting},
                                       {"mixed_200_r200-2000", &largeMixed}}) {
        RegisterBothWays(name, *shapes, target);
        Register(std::string(name) + "/rasterizer_alone",
                 [&image, shapes = *shapes] { DrawRasterizerAlone(image, shapes); });
    }
    for (const auto& [name, radius] : hugeRadii)
        RegisterBothWays(std::string("outlines_100_r") + name, hugeCircles[name], target);
    for (const auto& [name, radius] : hugeRadii)
        Register(std::string("filled_100_r") + name + "/ours",
                 [&canvas, shapes = AllFilled(hugeCircles[name])] { DrawOurs(canvas, shapes); });
    // Past 2^32 pixels a side the rule's products take 256 bits: a radius-3e6
    // circle at a zoom of 1e9, and boxes 2^62 across.
    const std::vector<std::pair<const char*, double>> deepRadii = {{"3E15", 3e15}, {"2_3E18", 2.3e18}};
    for (const auto& [name, radius] : deepRadii)
        Register(std::string("outlines_100_r") + name + "/rasterizer_alone",
                 [&image, boxes = WideEdgesCrossingSurface(100, radius)] { DrawWideAlone(image, boxes); });
    Register("outlines_100_window_ellipse/rasterizer_alone",
             [&image, shapes = Repeated(kWindowEllipse, 100, false)] { DrawRasterizerAlone(image, shapes); });
    Register("outlines_100_window_ellipse/ours",
             [&canvas, shapes = Repeated(kWindowEllipse, 100, false)] { DrawOurs(canvas, shapes); });
    Register("filled_100_window_ellipse/ours",
             [&canvas, shapes = Repeated(kWindowEllipse, 100, true)] { DrawOurs(canvas, shapes); });
    Register("filled_window_ellipse/ours",
             [&canvas, shapes = Repeated(kWindowEllipse, 1, true)] { DrawOurs(canvas, shapes); });
    Register("filled_window_wide_circle/ours",
             [&canvas, shapes = Repeated(kWindowWideCircle, 1, true)] { DrawOurs(canvas, shapes); });
    // The same discs' rows, each set by one call of the C library's fill:
    // what a row-by-row fill costs on this machine's memory, before any
    // arithmetic of the disc.
    for (const auto& [name, box] : {std::pair<const char*, IntRect>{"filled_window_ellipse", kWindowEllipse},
                                    {"filled_window_wide_circle", kWindowWideCircle}})
        Register(std::string(name) + "/rows_by_wmemset", [&image, runs = RowsOf(box)] {
            auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
            const auto stride = std::size_t(image.bytesPerLine()) / sizeof(std::uint32_t);
            for (const RowRun& run : runs)
                std::wmemset(reinterpret_cast<wchar_t*>(bits + run.row * stride + run.first), wchar_t(0xFF123456u),
                             std::size_t(run.length));
            benchmark::DoNotOptimize(bits);
        });
    for (const int side : stampSides)
        for (const auto& [kind, shift] : {std::pair<const char*, int>{"stamped", 0}, {"rows", 1}}) {
            const Workload shapes = BoxesAtLeftSide(2000, side, shift);
            Register("outlines_2000_box" + std::to_string(side) + "/" + kind,
                     [&image, shapes] { DrawRasterizerAlone(image, shapes); });
        }
    // The C library's fill of the whole surface, the fastest a pixel can be set.
    Register("fill_surface/wmemset", [&image] {
        auto* bits = reinterpret_cast<wchar_t*>(image.bits());
        std::wmemset(bits, wchar_t(0xFF123456u), std::size_t(kWidth) * kHeight);
        benchmark::DoNotOptimize(bits);
    });

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string loadAtEnd = LoadAverage();

    const auto ratio = [&](const std::string& slow, const std::string& fast) {
        return reporter.Median(slow) / reporter.Median(fast);
    };
    std::printf("\nMedians of the repetitions, %s; %s at the start, %s at the end.\n",
                ThreadsAndCores(WorkerPool::Shared().Threads()).c_str(), loadAtStart.c_str(), loadAtEnd.c_str());
    std::printf("\n6000 outlines, radius 1 to 60 (target):\n");
    std::printf("  ours / replaying the rasterizer's runs (the limit): %6.2fx (at most 1.3x)\n",
                ratio("outlines_6000_r1-60/ours", "outlines_6000_r1-60/span_replay"));
    std::printf("  ours / replaying them pixel by pixel              : %6.2fx\n",
                ratio("outlines_6000_r1-60/ours", "outlines_6000_r1-60/pixel_replay"));
    std::printf("  AGG / ours                                        : %6.2fx (above 1x)\n",
                ratio("outlines_6000_r1-60/agg", "outlines_6000_r1-60/ours"));
    std::printf("  QPainter / ours                                   : %6.2fx (at least 8x)\n",
                ratio("outlines_6000_r1-60/qpainter", "outlines_6000_r1-60/ours"));
    std::printf("\nQPainter time / ours, through the canvas and through the rasterizer alone; AGG / ours (target):\n");
    for (const auto& [name, caption, target] :
         {std::tuple<const char*, const char*, const char*>{"filled_6000_r1-60", "6000 filled, radius 1 to 60", ""},
          {"mixed_6000_r1-60_tick", "6000 mixed as a tick, 1 in 4 filled", " (at least 6x)"},
          {"mixed_6000_r1-60_examples", "6000 mixed as the examples, 56% filled", " (at least 6x)"},
          {"filled_200_r200-2000", "200 filled, radius 200 to 2000, centres on the surface", ""},
          {"filled_200_r200-2000_meeting", "200 filled, radius 200 to 2000, meeting the surface", ""},
          {"mixed_200_r200-2000", "200 mixed, every other filled, radius 200 to 2000", ""}}) {
        const std::string n = name;
        std::printf("  %-55s: %7.2fx%s, alone %7.2fx", caption, ratio(n + "/qpainter", n + "/ours"), target,
                    ratio(n + "/qpainter", n + "/rasterizer_alone"));
        if (!std::isnan(reporter.Median(n + "/agg")))
            std::printf("; AGG %5.2fx", ratio(n + "/agg", n + "/ours"));
        if (!std::isnan(reporter.Median(n + "/span_replay")))
            std::printf("; replaying its runs %5.2fx (every pixel it sets written, front to back)",
                        ratio(n + "/qpainter", n + "/span_replay"));
        std::printf("\n");
    }
    std::printf("\nOutlines of one box size at the surface's left side, through the rasterizer alone: drawn row by\n"
                "row, cut by one column, against stamped, whole:\n");
    for (const int side : stampSides) {
        const std::string n = "outlines_2000_box" + std::to_string(side);
        std::printf("  box %3d: %5.2fx\n", side, ratio(n + "/rows", n + "/stamped"));
    }
    for (const auto& [name, radius] : hugeRadii)
        std::printf("  100 outlines, radius %s edge in view: %7.2fx\n", name,
                    ratio(std::string("outlines_100_r") + name + "/qpainter",
                          std::string("outlines_100_r") + name + "/ours"));
    const double surfacePixels = double(kWidth) * kHeight;
    const double fillPerPixel = reporter.Median("fill_surface/wmemset") / surfacePixels;
    std::printf("\nPer pixel set, against wmemset over the whole surface (%.4f ns a pixel):\n", 1000 * fillPerPixel);
    for (const auto& [name, box] : {std::pair<const char*, IntRect>{"filled_window_ellipse", kWindowEllipse},
                                    {"filled_window_wide_circle", kWindowWideCircle}}) {
        const double pixels = double(PixelsCovered(Repeated(box, 1, true)));
        std::printf("  %-26s: %.0f pixels, %.4f ns a pixel, %5.2fx wmemset's (at most 1.2x)\n", name, pixels,
                    1000 * reporter.Median(std::string(name) + "/ours") / pixels,
                    reporter.Median(std::string(name) + "/ours") / pixels / fillPerPixel);
        const double rowsByFill = reporter.Median(std::string(name) + "/rows_by_wmemset");
        std::printf("    its rows, one wmemset a row   : %.4f ns a pixel, %5.2fx wmemset's; ours %5.2fx that\n",
                    1000 * rowsByFill / pixels, rowsByFill / pixels / fillPerPixel,
                    reporter.Median(std::string(name) + "/ours") / rowsByFill);
    }
    for (const auto& [name, shapes] : {std::pair<const char*, const Workload*>{"filled_200_r200-2000", &largeDiscs},
                                       {"filled_200_r200-2000_meeting", &largeDiscsMeeting}}) {
        const double pixels = double(PixelsCovered(*shapes));
        std::printf("  %-28s: %.1f pixels a circle; ours %.4f ns, QPainter %.4f ns a pixel\n", name,
                    pixels / shapes->size(), 1000 * reporter.Median(std::string(name) + "/ours") / pixels,
                    1000 * reporter.Median(std::string(name) + "/qpainter") / pixels);
    }
    std::printf("\nHuge circles against window-sized ones (target):\n");
    for (const auto& [name, radius] : hugeRadii) {
        std::printf("  outline radius %s / window-sized outline : %5.2fx (at most 2x)\n", name,
                    ratio(std::string("outlines_100_r") + name + "/ours", "outlines_100_window_ellipse/ours"));
        std::printf("  filled radius %s / window-sized filled   : %5.2fx (at most 2x)\n", name,
                    ratio(std::string("filled_100_r") + name + "/ours", "filled_100_window_ellipse/ours"));
    }
    for (const auto& [name, radius] : deepRadii)
        std::printf("  outline radius %s (256-bit rule) / window-sized, rasterizer alone: %5.2fx\n", name,
                    ratio(std::string("outlines_100_r") + name + "/rasterizer_alone",
                          "outlines_100_window_ellipse/rasterizer_alone"));
    std::printf("\nWhat each draws of the huge outlines (100 circles each, edge through the surface):\n");
    for (const auto& [name, radius] : hugeRadii)
        ReportArcs(name, hugeCircles[name]);
    benchmark::Shutdown();
    return 0;
}
