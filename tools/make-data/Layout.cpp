#include "Layout.h"

#include "MakeError.h"

#include <algorithm>
#include <cmath>

bool Box::Near(const Box& other, int gap) const {
    if (Empty() || other.Empty()) return false;
    return X < other.Right() + gap && other.X < Right() + gap && Y < other.Bottom() + gap && other.Y < Bottom() + gap;
}

bool Box::Holds(const Box& inner) const {
    return inner.X >= X && inner.Y >= Y && inner.Right() <= Right() && inner.Bottom() <= Bottom();
}

std::string Box::Describe() const {
    return "(" + std::to_string(X) + ", " + std::to_string(Y) + ") " + std::to_string(W) + "x" + std::to_string(H);
}

Box InkBox(const Canvas& art, int x, int y, int scale) {
    int left = art.Width(), top = art.Height(), right = -1, bottom = -1;
    for (int j = 0; j < art.Height(); ++j)
        for (int i = 0; i < art.Width(); ++i)
            if (art.Get(i, j).A > 0) {
                left = std::min(left, i), right = std::max(right, i);
                top = std::min(top, j), bottom = std::max(bottom, j);
            }
    if (right < 0) return Box{};
    return Box{x + left * scale, y + top * scale, (right - left + 1) * scale, (bottom - top + 1) * scale};
}

Composition::Composition(std::string name, int width, int height, Box area)
    : Name(std::move(name)), Picture(width, height), Area(area) {}

void Composition::Text(const TextPainter& painter, const std::string& name, const std::string& text, Box place,
                       const TextStyle& style, Align align) {
    Canvas rendered = painter.Render(text, style);
    Box ink = InkBox(rendered);
    // Placed by its visible pixels, so the font's empty ascent and descent do not push it off centre.
    int x = align == Align::Left ? place.X - ink.X : place.X + (place.W - ink.W) / 2 - ink.X;
    int y = place.Y + (place.H - ink.H) / 2 - ink.Y;
    Picture.Draw(rendered, x, y);
    Elements.push_back({name + " \"" + text + "\"", text, place, InkBox(rendered, x, y), true});
}

void Composition::Figure(const std::string& name, const Canvas& art, int x, int y, int scale) {
    Picture.Draw(art, x, y, scale);
    Box ink = InkBox(art, x, y, scale);
    Elements.push_back({name, "", ink, ink, false});
}

void Composition::Reserve(const std::string& name, Box box) { Elements.push_back({name, "", box, box, false}); }

std::vector<std::string> Composition::Texts() const {
    std::vector<std::string> texts;
    for (const Element& e : Elements)
        if (e.IsText) texts.push_back(e.Words);
    return texts;
}

void Composition::Check() const {
    // Two pixels apart at least: one pixel of the background between them still reads as touching.
    constexpr int Gap = 2;
    for (size_t i = 0; i < Elements.size(); ++i) {
        const Element& e = Elements[i];
        if (e.IsText && !e.Place.Holds(e.Ink))
            throw MakeError(Name, e.Name + " does not fit its place " + e.Place.Describe() + ": it needs " +
                                      e.Ink.Describe());
        if (!Area.Holds(e.Place))
            throw MakeError(Name, e.Name + " at " + e.Place.Describe() + " leaves the area " + Area.Describe());
        for (size_t k = 0; k < i; ++k) {
            const Element& o = Elements[k];
            if ((e.IsText || o.IsText) && e.Place.Near(o.Place, Gap))
                throw MakeError(Name, e.Name + " at " + e.Place.Describe() + " touches " + o.Name + " at " +
                                          o.Place.Describe());
        }
    }
}

int ScreenSizeAt(int size, double scale) { return int(std::lround(size * scale)); }

namespace {

// The picture pixel that screen pixel i samples when `from` pixels are shown as `to`: the
// renderer steps through the picture in 16.16 fixed point from the middle of the first step.
int SampledPixel(int i, int from, int to) {
    uint32_t step = (uint32_t(from) << 16) / uint32_t(to);
    return int((step / 2 + uint32_t(i) * step) >> 16);
}

// For every picture pixel, the screen pixel whose look it takes: the one sampling it, else the
// nearest one before it.
std::vector<int> SpreadMap(int from, int to) {
    std::vector<int> map(size_t(from), 0);
    int next = 0;
    for (int p = 0; p < from; ++p) {
        while (next + 1 < to && SampledPixel(next + 1, from, to) <= p) ++next;
        map[size_t(p)] = next;
    }
    return map;
}

}  // namespace

Canvas SpreadForScale(const Canvas& onScreen, int width, int height) {
    std::vector<int> columns = SpreadMap(width, onScreen.Width()), rows = SpreadMap(height, onScreen.Height());
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.Set(x, y, onScreen.Get(columns[size_t(x)], rows[size_t(y)]));
    return out;
}
