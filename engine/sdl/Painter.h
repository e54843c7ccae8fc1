#pragma once
// Draws a frame's DrawList with an SDL renderer: the world (nearest pixels) straight into the
// game's rectangle when that is a whole multiple of the art's size, else into an off-screen
// picture at the next whole multiple that is smoothed into a second one of the rectangle's size;
// then the UI on top at the window's own resolution, so text stays sharp.
// Both off-screen pictures are kept from frame to frame: only the rectangles where the world's
// items changed are drawn again, and the window gets the smoothed picture in one copy. Where the
// window itself keeps its pixels from frame to frame (setOutputKept), the second picture is
// not needed: the changes are smoothed straight into the window, the UI drawn again over them
// and where it changed, and nothing else is touched.
// Consecutive items of one texture go to the renderer as one batch of quads.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/ChangedAreas.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/Viewport.h"

namespace vx {
class Object;
class SpriteLibrary;
struct SpriteSheet;
}  // namespace vx

namespace vx::sdl {

class Painter {
 public:
  struct Stats {
    int batches = 0;      // geometry calls for sprites and boxes
    int items = 0;        // items drawn
    int layersShown = 0;  // world layers drawn from their cached picture
    int layersFilled = 0; // cached pictures drawn again this frame
    int layersOpaque = 0; // of those shown, the ones copied without blending
    int areas = 0;        // rectangles of the kept world picture drawn again
    int outputAreas = 0;  // rectangles of the kept output drawn again (0: drawn whole)
  };
  // Runs of world items (one sorting order each) that did not change since the last frame go
  // together while they follow one another (the map's ground and its tiles); a group of at least
  // this many items is drawn once into a picture of its own and shown from there until one of
  // them changes, unless they would cover less than half of it. A picture its opaque items
  // cover whole (the ground and the tiles on it) is copied without blending.
  static constexpr int kLayerCacheMinItems = 64;

  // `library` may be null (no sprites are drawn then).
  Painter(SDL_Renderer* renderer, const SpriteLibrary* library, TextureCache& textures, TextCache& texts);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // The game's picture in art pixels (the world target is this times viewport.worldScale).
  void setNativeSize(Vec2 native) { native_ = native; }

  // Clears the output (letterbox black) and draws the list into the viewport. The list's
  // screen is the viewport's rectangle.
  void paint(const DrawList& list, const Viewport& viewport);
  // Every kept picture is drawn again next frame: the renderer's targets lost their pixels.
  void forgetPictures();
  // Whether the output keeps its pixels from one frame to the next (the window presents only
  // what changed: SubBufferPresenter.h). Off by default.
  void setOutputKept(bool kept) { outputKept_ = kept; }
  // The rectangles of the output the last frame drew (whole, unless the output is kept): only
  // these need to be shown.
  const std::vector<SDL_Rect>& outputChanges() const { return outputChanges_; }
  const Stats& stats() const { return stats_; }

 private:
  struct Batch {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };

  struct Layer {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    Rect at;                  // where it is shown, in the world's target
    uint64_t filledHash = 0;  // the runs the picture shows
    bool filled = false;
    bool opaque = false;      // every pixel of the picture is fully painted
  };
  // The world items of one sorting order, as they look this frame.
  struct Run {
    size_t begin, end;
    uint64_t hash;
    bool still;  // looks as it did last frame
  };
  // World items [begin, end): runs shown from one layer's picture, or drawn as they are.
  struct Group {
    size_t begin, end;
    Layer* layer;
  };
  // What the kept output was drawn under, besides the world's changes and the UI.
  struct OutputConditions {
    int outW, outH;
    int x, y, w, h;  // the game's rectangle
    bool operator==(const OutputConditions&) const = default;
  };
  // What the kept world picture was drawn under, besides its items.
  struct KeptConditions {
    int r, g, b;
    int clipX, clipY, clipW, clipH;
    bool clipOn;
    float scaleX, scaleY;
    bool operator==(const KeptConditions&) const = default;
  };

  // An off-screen picture of w x h in `texture` (made again when its size changed); false, and
  // logged, when the renderer cannot make one. `made`: the picture is new, nothing drawn in it.
  bool ensureTarget(SDL_Texture*& texture, int& haveW, int& haveH, int w, int h, SDL_ScaleMode scaleMode, bool& made);
  bool ensureWorldTarget(const Viewport& viewport);
  bool ensureSmoothTarget(const Rect& area, bool& made);
  // Draws again what changed in the world's off-screen picture (all of it unless kept_ holds
  // this frame's conditions); returns the rectangles drawn.
  const std::vector<SDL_Rect>& drawWorldPicture(const DrawList& list, Vec2 screen);
  // Smooths those rectangles of the world's picture into the kept smoothed one of `area`'s size.
  void smoothChanges(std::span<const SDL_Rect> rects, const Rect& area, SDL_Color bg);
  // The part of the world's picture that is smoothed (the world clip and a pixel around it)
  // and where it lands in `area`; none: the whole picture is.
  struct SmoothedPart {
    SDL_Rect src;
    SDL_FRect dst;
  };
  std::optional<SmoothedPart> smoothedPart(const Rect& area) const;
  // The rectangle of the kept smoothed picture (of `area`'s size) that smoothing the world
  // picture's rectangle `r` reaches.
  SDL_Rect smoothedReach(const SDL_Rect& r, const Rect& area) const;
  // Into the kept output: the rectangles where the world (`worldChanges`) or the UI changed.
  void paintKeptOutput(const DrawList& list, const std::vector<SDL_Rect>& worldChanges, const Rect& area, SDL_Color background,
                       SDL_Rect output);
  // The UI items on top; with `only`, just those that touch it.
  void drawUi(const DrawList& list, Vec2 offset, const SDL_Rect* only);
  // The output pixels a UI item may touch.
  SDL_Rect uiPixels(const DrawItem& item, Vec2 offset);
  // The text's picture and where it goes (null texture: nothing to draw).
  std::pair<TextTexture, SDL_FRect> placeText(const DrawItem& item, Vec2 offset);
  // Paints `area` in the colour, at full alpha, over whatever is there.
  void fillBackground(const Rect& area, SDL_Color background);
  // What plain colours are drawn with: the art's white block, so that a frame needs one kind of
  // drawing only (a renderer may prepare each kind the first time it is used). None on the
  // software renderer, which fills them itself.
  TextureRegion plainColour();
  // Smooths the world's off-screen picture down into `area` of the current target.
  void showWorldTarget(const Rect& area, SDL_Color background);
  // The kept smoothed picture into `area` of the window, the bars black; `coversOutput`: the
  // area is the whole window.
  void showSmoothTarget(const Rect& area, SDL_Color background, bool coversOutput);
  // The rectangle of the current world target that world items may cover: the list's world
  // clip, within `target` (only kept to `target` when `clipToTarget`: drawing straight to the
  // window, where the game's rectangle is less than the window).
  void setWorldClip(const DrawList& list, Vec2 scale, Vec2 offset, Rect target, bool clipToTarget);
  // Clips drawing to drawClip_ (when drawClipOn_).
  void applyDrawClip();
  // Splits the world's items into groups: runs of one sorting order, those that stood still
  // kept together in a layer's picture (filled here when needed). `target`: the current target;
  // `at`: its rectangle (the world picture or the game's rectangle).
  void planWorld(const DrawList& list, Vec2 scale, Vec2 offset, SDL_Texture* target, Rect at);
  // The groups into the current target; with `only`, just the items that touch it.
  void drawWorld(const DrawList& list, Vec2 scale, Vec2 offset, const SDL_Rect* only);
  void drawRun(const DrawList& list, size_t begin, size_t end, Vec2 scale, Vec2 offset, const SDL_Rect* only);
  // The picture of still runs [first, last), filled if needed; none: too few items, or no
  // picture could be made, and they are to be drawn directly.
  Layer* readyLayer(const DrawList& list, size_t first, size_t last, Vec2 scale, Vec2 offset, SDL_Texture* target, Rect at);
  void showLayer(const Layer& layer, size_t items);
  // Where the picture of items [begin, end) would lie in the current target (`at`); none when
  // nothing of them shows or a picture would not pay.
  std::optional<Rect> layerRect(const DrawList& list, size_t begin, size_t end, Vec2 scale, Vec2 offset, Rect at) const;
  bool fillLayer(Layer& layer, const DrawList& list, size_t begin, size_t end, const Rect& rect, Vec2 scale, Vec2 offset,
                 SDL_Texture* target);
  // The pixels of the current target that the item paints fully opaque, if any.
  bool opaquePixels(const DrawItem& item, Vec2 scale, Vec2 offset, SDL_Rect& out);
  void addQuad(const DrawItem& item, Vec2 scale, Vec2 offset);
  // One textured (or, without a texture, plain) quad; corners top-left first, clockwise.
  void pushQuad(SDL_Texture* texture, const SDL_Rect& source, Vec2 textureSize, const Vec2* corners, SDL_Color color);
  // The software renderer draws an axis-aligned quad as a plain copy and loses its mirror, so
  // there each picture goes through the rotate-and-flip copy instead.
  void copyQuad(SDL_Texture* texture, const SDL_Rect& source, const SDL_Vertex* corners);
  void flush();
  void drawText(const DrawItem& item, Vec2 offset);

  SDL_Renderer* renderer_;
  const SpriteLibrary* library_;
  TextureCache& textures_;
  TextCache& texts_;
  Vec2 native_{768, 432};
  SDL_Texture* worldTarget_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  bool firstPaint_ = true;
  SDL_Texture* smoothTarget_ = nullptr;  // the world picture smoothed to the game's rectangle
  int smoothW_ = 0, smoothH_ = 0;
  std::optional<KeptConditions> kept_;   // none: the kept pictures are drawn again whole
  bool outputKept_ = false;
  std::optional<OutputConditions> keptOutput_;  // none: the output is drawn again whole
  ChangedAreas uiChanges_;
  std::vector<SDL_Rect> outputChanges_;
  ChangedAreas changes_;
  SDL_Rect worldClip_{0, 0, 0, 0};
  bool worldClipOn_ = false;
  SDL_Rect drawClip_{0, 0, 0, 0};
  bool drawClipOn_ = false;
  bool software_ = false;
  float sliceScale_ = 1;
  // Blend modes for cached layers (premultiplied in the picture); none where unsupported.
  bool layersSupported_ = false;
  SDL_BlendMode intoLayer_ = SDL_BLENDMODE_BLEND, layerOver_ = SDL_BLENDMODE_BLEND;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
  std::map<int, Layer> layers_;  // by the sorting order of their first run
  std::map<int, uint64_t> runHashes_;  // each sorting order's look last frame
  std::vector<uint64_t> looks_;  // by item: what makes it look as it does
  std::vector<Run> runs_;
  std::vector<Group> groups_;
  std::vector<SDL_Rect> opaqueRects_;
  Batch batch_;
  Stats stats_;
  // The last sprite looked up: runs of one sheet (a map's tiles) skip the lookups.
  std::string lastSprite_;
  const SpriteSheet* lastSheet_ = nullptr;
  TextureRegion lastRegion_;
};

}  // namespace vx::sdl
