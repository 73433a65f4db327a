#ifndef WORLDDEBUGFLAGS_H
#define WORLDDEBUGFLAGS_H

// The developer switches that the world model reads, all off in normal play. The cheats
// set them; they change only what is drawn, never behaviour.
class WorldDebugFlags {
public:
    // Walls draw themselves, entities their shapes, the engine the physics debug view.
    static bool getDebugDraw() { return debugDraw; }
    static void setDebugDraw(bool on) { debugDraw = on; }
    // Paths draw themselves.
    static bool getShowPaths() { return showPaths; }
    static void setShowPaths(bool on) { showPaths = on; }
    // Goo start points draw their picture: on only while the level editor draws.
    static bool getShowGooStarts() { return showGooStarts; }
    static void setShowGooStarts(bool on) { showGooStarts = on; }
    // The element engine draws the quadtree grid.
    static bool getQuadtreeGrid() { return quadtreeGrid; }
    static void setQuadtreeGrid(bool on) { quadtreeGrid = on; }
    // 1 or more forces the game camera's view to 800 x 600.
    static int getViewSize() { return viewSize; }
    static void setViewSize(int size) { viewSize = size; }

private:
    static inline bool debugDraw = false;
    static inline bool showPaths = false;
    static inline bool showGooStarts = false;
    static inline bool quadtreeGrid = false;
    static inline int viewSize = 0;
};

#endif
