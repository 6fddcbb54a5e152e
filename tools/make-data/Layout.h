// Where each element of a picture with text lies. make-data draws such a picture through a
// Composition, which knows the place of every text and every figure, and refuses to save the
// picture when a text leaves its place or touches another element. Text places are fixed boxes,
// so a picture in another language fills the same places and meets the same check.
#pragma once

#include "Canvas.h"
#include "TextPainter.h"

#include <string>
#include <vector>

struct Box {
    int X = 0, Y = 0, W = 0, H = 0;
    int Right() const { return X + W; }
    int Bottom() const { return Y + H; }
    bool Empty() const { return W <= 0 || H <= 0; }
    // Overlapping, or closer than `gap` pixels on both axes.
    bool Near(const Box& other, int gap) const;
    bool Holds(const Box& inner) const;
    std::string Describe() const;
};

// The smallest box around the visible pixels of `art` drawn at (x, y) with a whole scale.
Box InkBox(const Canvas& art, int x = 0, int y = 0, int scale = 1);

enum class Align { Centre, Left };

class Composition {
public:
    // `area`: where the elements must stay, e.g. inside a panel's frame.
    Composition(std::string name, int width, int height, Box area);

    // Free drawing behind the elements: panels, skies, decoration that text may lie on.
    Canvas& Art() { return Picture; }
    // The text centred (or left-aligned and centred vertically) in its place.
    void Text(const TextPainter& painter, const std::string& name, const std::string& text, Box place,
              const TextStyle& style, Align align = Align::Centre);
    // A figure drawn at (x, y) with a whole scale; its visible pixels are its element.
    void Figure(const std::string& name, const Canvas& art, int x, int y, int scale = 1);
    // A box that something drawn by hand into Art() occupies.
    void Reserve(const std::string& name, Box box);

    // Throws MakeError naming the picture and the elements at fault.
    void Check() const;
    // The texts placed, in the order they were placed.
    std::vector<std::string> Texts() const;
    const Canvas& Result() const { return Picture; }

private:
    struct Element {
        std::string Name;
        std::string Words;  // empty for figures and reserved boxes
        Box Place;
        Box Ink;
        bool IsText;
    };
    std::string Name;
    Canvas Picture;
    Box Area;
    std::vector<Element> Elements;
};

// The kit shows a picture of W x H at a scale below 1 as lround(W * scale) x lround(H * scale)
// screen pixels, each of which samples one picture pixel (nearest neighbour, at pixel centres).
// A picture drawn on that screen grid is spread back to W x H here so that the kit's sampling
// picks exactly the drawn pixels: one-pixel strokes stay one pixel on the screen.
Canvas SpreadForScale(const Canvas& onScreen, int width, int height);
// The screen size the kit gives a picture side of `size` pixels drawn at `scale`.
int ScreenSizeAt(int size, double scale);
