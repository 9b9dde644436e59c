#pragma once

#include "values/colour.h"
#include "raster/ellipse_raster.h"
#include "raster/ellipse_recording.h"
#include "values/int_rect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QImage;
class WorkerPool;

// How the inside of an ellipse is drawn: in the brush colour, or not at all.
enum class BrushStyle { Solid, Clear };

class CanvasPen {
public:
    Colour Color() const { return color_; }
    void SetColor(Colour color) { color_ = color; }

private:
    Colour color_ = kBlack;
};

class CanvasBrush {
public:
    Colour Color() const { return color_; }
    // Giving a clear brush a colour makes it solid.
    void SetColor(Colour color) {
        color_ = color;
        style_ = BrushStyle::Solid;
    }
    BrushStyle Style() const { return style_; }
    void SetStyle(BrushStyle style) { style_ = style; }

private:
    Colour color_ = kWhite;
    BrushStyle style_ = BrushStyle::Solid;
};

// Draws onto a window's persistent 32-bit surface (QImage::Format_RGB32,
// pixels 0xffRRGGBB). System colours are drawn as PlainColour gives them.
//
// Ellipses are recorded and drawn together, at the latest when the surface is
// next read (Pixel, Surface, Flush): on the worker pool's threads, each
// drawing every recorded ellipse in order clipped to its own band of rows, so
// every pixel ends as drawing them one after another leaves it.
class Canvas {
public:
    // Bands a thread: threads take the next band left, so that the others
    // make up for one the system holds up, while a circle crossing many
    // bands is set up in each of them (the tuned values are in the README).
    static constexpr int kBandsPerThread = 2;

    // Draws on the pool's threads.
    Canvas(QImage* surface, WorkerPool& pool);

    // The pool the canvas draws on: a tick computes its images in the same
    // fork-join.
    WorkerPool& Pool() const { return pool_; }

    CanvasPen* Pen() { return &pen_; }
    CanvasBrush* Brush() { return &brush_; }

    // The ellipse inscribed in the rectangle: outline in the pen colour, the
    // inside in the brush colour when the brush is solid.
    void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The same for a box already mapped onto the surface (see
    // ViewTransform::CircleBox), drawn as it stands.
    void DeviceEllipse(const DeviceBox& box);
    // The plain colour shown at (x, y); -1 outside the surface.
    Colour Pixel(int x, int y);
    // Fills the whole surface (the window's erase). Kept until the surface
    // is next read, and then done by each band's thread on its own rows
    // before its ellipses, so the rows a thread draws on are in its cache.
    void FillSurface(Colour color);
    // Draws the recorded ellipses now.
    void Flush();
    // The same cut into parts for a fork-join that the caller runs with
    // other work: PrepareDrawing returns how many parts, DrawPart draws one
    // (each exactly once, in any order, on any thread), and FinishDrawing,
    // after all of them, ends the batch. Nothing else may use the canvas
    // meanwhile.
    std::size_t PrepareDrawing();
    void DrawPart(std::size_t part) const;
    void FinishDrawing();

    // Ellipses recorded apart (on other threads), for Append. Each one's
    // bands are those the canvas records in now.
    std::vector<EllipseRecording> NewRecordings(std::size_t count);
    // Records the ellipses of `recording` after those recorded so far, as if
    // drawn here one by one; the pen and the brush are left as they are.
    void Append(EllipseRecording&& recording);

    // The view between the boxes given to Ellipse (scene pixels) and the
    // surface (see ViewTransform); actual size until set. What was recorded
    // before is drawn first, through the view it was recorded in.
    void SetView(const ViewTransform& view);
    const ViewTransform& View() const { return view_; }

    // The surface's size, as set (0 without pixels).
    int SurfaceWidth() const { return width_; }
    int SurfaceHeight() const { return height_; }

    // The surface with every recorded ellipse drawn.
    QImage* Surface();
    void SetSurface(QImage* surface);

    // The part of the surface drawn on since the last call (empty when
    // Right <= Left), so that only that part is put on the screen again;
    // what is recorded counts, drawn or not.
    IntRect TakeDamage();

private:
    EllipseRecording::Bands CurrentBands() const;
    // The recording ready for this batch: emptied before, made anew if cut
    // into other bands, through the current view.
    EllipseRecording Refitted(EllipseRecording&& recording, const EllipseRecording::Bands& bands) const;
    void DropRecorded();

    WorkerPool& pool_;
    QImage* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    IntRect damage_;
    CanvasPen pen_;
    CanvasBrush brush_;
    ViewTransform view_;
    // The batch's ellipses in drawing order, all cut into the same bands.
    std::vector<EllipseRecording> recorded_;
    std::int64_t recordedWork_ = 0;
    // Emptied recordings, their memory kept for the next batches.
    std::vector<EllipseRecording> spare_;
    // The erase waiting to be done before the recorded ellipses.
    std::optional<std::uint32_t> pendingFill_;
    // What PrepareDrawing decided, for the parts.
    struct Drawing {
        PixelSurface surface;
        EllipseRecording::Bands bands;
        std::optional<std::uint32_t> fill;
        bool backToFront = false;
    };
    Drawing drawing_;
};

// 0x00BBGGRR (system colours resolved) to the surface's 0xffRRGGBB and back.
std::uint32_t ToSurfacePixel(Colour color);
Colour FromSurfacePixel(std::uint32_t pixel);
