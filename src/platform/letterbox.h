// The canvas shown in a window of any size: scaled as large as fits at the
// game's own aspect, centred, with black bars on the two free sides. The
// pointer is mapped through the same rectangle, so the game keeps its
// 863 x 600 coordinates in a window of any size.
#pragma once

namespace plat {

// Where the canvas lies in the window, in window pixels.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Point {
  int x = 0, y = 0;
};

// The largest rectangle of the canvas's aspect that fits the window,
// centred. An empty window gets the canvas unscaled.
Letterbox FitCanvas(int win_w, int win_h, int canvas_w, int canvas_h);

// The canvas pixel under a window pixel, on the same scale beyond the
// picture: over a bar, or outside the window while a button is held, the
// pointer lies outside the canvas, as far as it went.
Point WindowToCanvas(const Letterbox& box, Point win, int canvas_w,
                     int canvas_h);

// A length of `window_px` window pixels in canvas pixels, rounded up; the
// window pixels themselves while the window shows nothing of the canvas.
int WindowToCanvasLength(const Letterbox& box, int window_px, int canvas_w);

// The window pixel showing the centre of a canvas pixel.
Point CanvasToWindow(const Letterbox& box, Point canvas, int canvas_w,
                     int canvas_h);

}  // namespace plat
