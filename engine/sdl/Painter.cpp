#include "engine/sdl/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"

namespace vx::sdl {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Where a text of size (w, h) sits in its rectangle.
Vec2 alignedOrigin(const Rect& r, float w, float h, TextAlign align) {
  float fx = 0, fy = 0;
  switch (align) {
    case TextAlign::TopLeft: break;
    case TextAlign::Top: fx = 0.5f; break;
    case TextAlign::TopRight: fx = 1; break;
    case TextAlign::Left: fy = 0.5f; break;
    case TextAlign::Center: fx = fy = 0.5f; break;
    case TextAlign::Right: fx = 1; fy = 0.5f; break;
    case TextAlign::BottomLeft: fy = 1; break;
    case TextAlign::Bottom: fx = 0.5f; fy = 1; break;
    case TextAlign::BottomRight: fx = fy = 1; break;
  }
  return {std::round(r.x + (r.w - w) * fx), std::round(r.y + (r.h - h) * fy)};
}

TextCache::LineAlign lineAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Top: case TextAlign::Center: case TextAlign::Bottom: return TextCache::LineAlign::Center;
    case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: return TextCache::LineAlign::Right;
    default: return TextCache::LineAlign::Left;
  }
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const SpriteLibrary* library, TextureCache& textures, TextCache& texts)
    : renderer_(renderer), library_(library), textures_(textures), texts_(texts) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // A layer keeps colours multiplied by their alpha, so showing it over the world is exact.
  intoLayer_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  layerOver_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  if (!software_)
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
      layersSupported_ = SDL_SetTextureBlendMode(probe, intoLayer_) == 0 && SDL_SetTextureBlendMode(probe, layerOver_) == 0;
      SDL_DestroyTexture(probe);
    }
}

Painter::~Painter() {
  if (worldTarget_) SDL_DestroyTexture(worldTarget_);
  if (smoothTarget_) SDL_DestroyTexture(smoothTarget_);
  for (auto& [order, layer] : layers_)
    if (layer.texture) SDL_DestroyTexture(layer.texture);
}

void Painter::forgetPictures() {
  kept_.reset();
  keptOutput_.reset();
  for (auto& [order, layer] : layers_) layer.filled = false;
}

bool Painter::ensureTarget(SDL_Texture*& texture, int& haveW, int& haveH, int w, int h, SDL_ScaleMode scaleMode, bool& made) {
  made = !(texture && w == haveW && h == haveH);
  if (!made) return true;
  if (texture) SDL_DestroyTexture(texture);
  texture = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
  if (!texture) {
    log::warn("render: no off-screen picture of ", w, "x", h, " (", SDL_GetError(), ")");
    haveW = haveH = 0;
    return false;
  }
  SDL_SetTextureScaleMode(texture, scaleMode);
  // Filled with the opaque background and only blended onto, it stays opaque: copied as it is.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  haveW = w;
  haveH = h;
  return true;
}

bool Painter::ensureWorldTarget(const Viewport& viewport) {
  const int w = static_cast<int>(std::lround(native_.x * viewport.worldScale));
  const int h = static_cast<int>(std::lround(native_.y * viewport.worldScale));
  bool made = false;
  const bool ok = ensureTarget(worldTarget_, targetW_, targetH_, w, h, SDL_ScaleModeLinear, made);  // smoothed down to the window
  if (made) kept_.reset();
  return ok;
}

bool Painter::ensureSmoothTarget(const Rect& area, bool& made) {
  // Copied to the window pixel for pixel.
  return ensureTarget(smoothTarget_, smoothW_, smoothH_, static_cast<int>(area.w), static_cast<int>(area.h), SDL_ScaleModeNearest, made);
}

void Painter::paint(const DrawList& list, const Viewport& viewport) {
  stats_ = {};
  lastSheet_ = nullptr;  // the library may have changed since the last frame
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const Rect& area = viewport.area;
  const Vec2 screen = list.screenSize.x > 0 && list.screenSize.y > 0 ? list.screenSize : Vec2{area.w, area.h};
  const Vec2 offset{area.x, area.y};

  // At a whole multiple the world goes straight to the window; otherwise it is drawn at the
  // next whole multiple and smoothed down, so every art pixel keeps the same size. The off-screen
  // pictures are brought up to date first, so that the window is drawn in one go. The software
  // renderer's clipped copies of turned pictures land a little differently from whole ones, so
  // there both are drawn whole every frame.
  const bool toTarget = list.hasCamera && !viewport.exact && ensureWorldTarget(viewport);
  const bool intoKeptOutput = toTarget && !software_ && outputKept_;
  // The kept smoothed picture pays from the second frame on, when only the changes go into it:
  // the first frame smooths the world straight into the window and is on screen that much sooner.
  const bool smoothLater = toTarget && !software_ && !intoKeptOutput && firstPaint_;
  firstPaint_ = false;
  bool smoothMade = false;
  const bool kept = toTarget && !software_ && (intoKeptOutput || (!smoothLater && ensureSmoothTarget(area, smoothMade)));
  const SDL_Color bg = toSdl(list.background);
  const std::vector<SDL_Rect>* changed = nullptr;
  if (toTarget) {
    changed = &drawWorldPicture(list, screen);
    const SDL_Rect wholeWorld{0, 0, targetW_, targetH_};  // a new smoothed picture takes all of it
    if (kept && !intoKeptOutput) smoothChanges(smoothMade ? std::span(&wholeWorld, 1) : std::span(*changed), area, bg);
  }
  if (!kept && !smoothLater) kept_.reset();  // drawn whole next time
  SDL_SetRenderTarget(renderer_, nullptr);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect output{0, 0, outW, outH};
  // UI borders at whole multiples of the art's pixels (two a pixel at 720 lines).
  sliceScale_ = std::max(1.0f, std::round(area.h / 360.0f));
  if (intoKeptOutput) {
    paintKeptOutput(list, *changed, area, bg, output);
    texts_.endFrame();
    return;
  }
  keptOutput_.reset();  // this frame is drawn whole: what the output keeps is not the painter's
  outputChanges_.assign(1, output);

  // The world, in list order (already sorted: forest above tanks). The bars beside the game's
  // rectangle are black.
  if (kept) {
    showSmoothTarget(area, bg, area.x <= 0 && area.y <= 0 && area.w >= static_cast<float>(outW) && area.h >= static_cast<float>(outH));
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (!kept && toTarget) {
    showWorldTarget(area, bg);
  } else if (!kept && list.hasCamera) {
    const Vec2 scale{area.w / screen.x, area.h / screen.y};
    fillBackground(area, bg);
    setWorldClip(list, scale, offset, area, true);
    drawClip_ = worldClip_;
    drawClipOn_ = worldClipOn_;
    applyDrawClip();
    planWorld(list, scale, offset, nullptr, area);
    drawWorld(list, scale, offset, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }

  drawUi(list, offset, nullptr);
  texts_.endFrame();
}

void Painter::drawUi(const DrawList& list, Vec2 offset, const SDL_Rect* only) {
  // Parents before children, on the window's own pixels.
  for (const auto& item : list.items) {
    if (item.space != DrawItem::Space::Screen) continue;
    if (only) {
      const SDL_Rect touched = uiPixels(item, offset);
      if (!SDL_HasIntersection(&touched, only)) continue;
    }
    if (item.kind == DrawItem::Kind::Text) {
      flush();
      drawText(item, offset);
    } else {
      addQuad(item, {1, 1}, offset);
    }
  }
  flush();
}

namespace {

// The pixels of a target that an item within `bounds` may touch, with one to spare for the
// rounding of its edges.
SDL_Rect touchedPixels(const Rect& bounds, Vec2 scale, Vec2 offset) {
  const int x0 = static_cast<int>(std::floor(bounds.x * scale.x + offset.x)) - 1;
  const int y0 = static_cast<int>(std::floor(bounds.y * scale.y + offset.y)) - 1;
  const int x1 = static_cast<int>(std::ceil(bounds.right() * scale.x + offset.x)) + 1;
  const int y1 = static_cast<int>(std::ceil(bounds.bottom() * scale.y + offset.y)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const std::vector<SDL_Rect>& Painter::drawWorldPicture(const DrawList& list, Vec2 screen) {
  const Vec2 scale{static_cast<float>(targetW_) / screen.x, static_cast<float>(targetH_) / screen.y};
  const Rect at{0, 0, static_cast<float>(targetW_), static_cast<float>(targetH_)};
  const SDL_Color bg = toSdl(list.background);
  setWorldClip(list, scale, {0, 0}, at, false);
  const KeptConditions now{bg.r,       bg.g,         bg.b,    worldClip_.x, worldClip_.y, worldClip_.w,
                           worldClip_.h, worldClipOn_, scale.x, scale.y};
  const bool redrawAll = kept_ != now;
  kept_ = now;

  SDL_SetRenderTarget(renderer_, worldTarget_);
  drawClip_ = worldClip_;
  drawClipOn_ = worldClipOn_;
  applyDrawClip();
  planWorld(list, scale, {0, 0}, worldTarget_, at);
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].space == DrawItem::Space::World) changes_.add(looks_[i], touchedPixels(list.items[i].bounds, scale, {0, 0}));
  const SDL_Rect whole{0, 0, targetW_, targetH_};
  const std::vector<SDL_Rect>& rects = changes_.finish(whole, redrawAll);
  stats_.areas = static_cast<int>(rects.size());
  // Each rectangle: the background, then every item that touches it, in order.
  for (const SDL_Rect& r : rects) {
    SDL_RenderSetClipRect(renderer_, &r);
    fillBackground({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)}, bg);
    if (worldClipOn_ && !SDL_IntersectRect(&r, &worldClip_, &drawClip_)) continue;
    if (!worldClipOn_) drawClip_ = r;
    drawClipOn_ = worldClipOn_ || !SDL_RectEquals(&r, &whole);
    applyDrawClip();
    drawWorld(list, scale, {0, 0}, &drawClip_);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return rects;
}

SDL_Rect Painter::smoothedReach(const SDL_Rect& r, const Rect& area) const {
  // A smoothed pixel reads the two nearest of the world's picture each way: two to spare
  // around the rectangle are plenty.
  const float kx = area.w / static_cast<float>(targetW_), ky = area.h / static_cast<float>(targetH_);
  const int x0 = static_cast<int>(std::floor(static_cast<float>(r.x) * kx)) - 2;
  const int y0 = static_cast<int>(std::floor(static_cast<float>(r.y) * ky)) - 2;
  const int x1 = static_cast<int>(std::ceil(static_cast<float>(r.x + r.w) * kx)) + 2;
  const int y1 = static_cast<int>(std::ceil(static_cast<float>(r.y + r.h) * ky)) + 2;
  return {x0, y0, x1 - x0, y1 - y0};
}

void Painter::smoothChanges(std::span<const SDL_Rect> rects, const Rect& area, SDL_Color bg) {
  SDL_SetRenderTarget(renderer_, smoothTarget_);
  const SDL_Rect smoothWhole{0, 0, smoothW_, smoothH_};
  for (const SDL_Rect& r : rects) {
    const SDL_Rect wanted = smoothedReach(r, area);
    SDL_Rect reads;
    if (!SDL_IntersectRect(&wanted, &smoothWhole, &reads)) continue;
    SDL_RenderSetClipRect(renderer_, &reads);
    showWorldTarget({0, 0, area.w, area.h}, bg);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

std::optional<Painter::SmoothedPart> Painter::smoothedPart(const Rect& area) const {
  if (!worldClipOn_ || worldClip_.w <= 0 || worldClip_.h <= 0) return std::nullopt;
  const float kx = area.w / static_cast<float>(targetW_), ky = area.h / static_cast<float>(targetH_);
  const int x0 = std::max(0, worldClip_.x - 1), y0 = std::max(0, worldClip_.y - 1);
  const int x1 = std::min(targetW_, worldClip_.x + worldClip_.w + 1), y1 = std::min(targetH_, worldClip_.y + worldClip_.h + 1);
  const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
  return SmoothedPart{src, {area.x + static_cast<float>(x0) * kx, area.y + static_cast<float>(y0) * ky,
                            static_cast<float>(src.w) * kx, static_cast<float>(src.h) * ky}};
}

TextureRegion Painter::plainColour() { return software_ ? TextureRegion{} : textures_.white(); }

void Painter::fillBackground(const Rect& area, SDL_Color background) {
  const TextureRegion white = plainColour();
  if (!white) {
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_FRect whole{area.x, area.y, area.w, area.h};
    SDL_RenderFillRectF(renderer_, &whole);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  background.a = 255;
  const Vec2 corners[4] = {{area.x, area.y}, {area.right(), area.y}, {area.right(), area.bottom()}, {area.x, area.bottom()}};
  flush();
  pushQuad(white.texture, white.rect, {static_cast<float>(white.textureWidth), static_cast<float>(white.textureHeight)}, corners,
           background);
  flush();
}

void Painter::showWorldTarget(const Rect& area, SDL_Color background) {
  const std::optional<SmoothedPart> part = smoothedPart(area);
  if (!part) {
    const SDL_FRect dst{area.x, area.y, area.w, area.h};
    SDL_RenderCopyF(renderer_, worldTarget_, nullptr, &dst);
    return;
  }
  // Outside the world clip the picture holds nothing but the background: that part is filled,
  // and only the clip's part (and a pixel around it, which the smoothing at its edge reads) is
  // smoothed down, at the same place and scale as the whole picture would be.
  fillBackground(area, background);
  SDL_RenderCopyF(renderer_, worldTarget_, &part->src, &part->dst);
}

void Painter::showSmoothTarget(const Rect& area, SDL_Color background, bool coversOutput) {
  // Only the pixels the smoothing reached are copied (the battlefield); the rest of the
  // smoothed picture is the background, filled in as the bars are cleared where it covers the
  // window, and filled cheaper than copied where it does not.
  SDL_Rect shown{0, 0, smoothW_, smoothH_};
  if (const std::optional<SmoothedPart> part = smoothedPart({0, 0, area.w, area.h})) {
    const SDL_Rect reached{static_cast<int>(std::floor(part->dst.x)), static_cast<int>(std::floor(part->dst.y)),
                           static_cast<int>(std::ceil(part->dst.x + part->dst.w)) - static_cast<int>(std::floor(part->dst.x)),
                           static_cast<int>(std::ceil(part->dst.y + part->dst.h)) - static_cast<int>(std::floor(part->dst.y))};
    const SDL_Rect whole = shown;
    if (!SDL_IntersectRect(&reached, &whole, &shown)) shown = {0, 0, 0, 0};
  }
  const bool all = shown.w == smoothW_ && shown.h == smoothH_;
  if (!coversOutput || !all) {
    const SDL_Color clear = coversOutput ? background : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    if (!coversOutput && !all) fillBackground(area, background);
  }
  if (shown.w <= 0 || shown.h <= 0) return;
  const SDL_FRect dst{area.x + static_cast<float>(shown.x), area.y + static_cast<float>(shown.y), static_cast<float>(shown.w),
                      static_cast<float>(shown.h)};
  SDL_RenderCopyF(renderer_, smoothTarget_, &shown, &dst);
}

namespace {

// Whether the rectangles together cover `area`: band by band between their top and bottom
// edges, the rectangles spanning a band must leave no gap across it.
bool covers(std::vector<SDL_Rect>& rects, const SDL_Rect& area) {
  std::vector<int> edges{area.y, area.y + area.h};
  for (const SDL_Rect& r : rects)
    for (int e : {r.y, r.y + r.h})
      if (e > area.y && e < area.y + area.h) edges.push_back(e);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::sort(rects.begin(), rects.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
  for (size_t band = 0; band + 1 < edges.size(); ++band) {
    int reached = area.x;  // covered from area.x up to here
    for (const SDL_Rect& r : rects) {
      if (r.y > edges[band] || r.y + r.h < edges[band + 1]) continue;
      if (r.x > reached) break;  // sorted by x: nothing later fills the gap
      reached = std::max(reached, r.x + r.w);
    }
    if (reached < area.x + area.w) return false;
  }
  return true;
}

constexpr uint64_t kFnvStart = 1469598103934665603ull, kFnvPrime = 1099511628211ull;

// One step of FNV-1a.
void mixInto(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
}

// FNV-1a over what makes an item look as it does.
uint64_t itemLook(const DrawItem& item) {
  uint64_t h = kFnvStart;
  auto mix = [&h](const void* data, size_t n) { mixInto(h, data, n); };
  mix(&item.kind, sizeof item.kind);
  mix(item.sprite.data(), item.sprite.size());
  mix(&item.frame, sizeof item.frame);
  mix(&item.color, sizeof item.color);
  mix(item.corners.data(), sizeof(Vec2) * item.corners.size());
  return h;
}

// For a UI item, what else makes it look as it does: its box (where a text is laid out and a
// sliced picture stretched) and its text.
uint64_t uiLook(const DrawItem& item) {
  uint64_t h = itemLook(item);
  auto mix = [&h](const void* data, size_t n) { mixInto(h, data, n); };
  mix(&item.bounds, sizeof item.bounds);
  mix(item.text.data(), item.text.size());
  mix(&item.fontSize, sizeof item.fontSize);
  mix(&item.align, sizeof item.align);
  return h;
}

// One hash of several.
uint64_t combine(const uint64_t* hashes, size_t n) {
  uint64_t h = kFnvStart;
  for (size_t i = 0; i < n; ++i) h = (h ^ hashes[i]) * kFnvPrime;
  return h;
}

}  // namespace

void Painter::paintKeptOutput(const DrawList& list, const std::vector<SDL_Rect>& worldChanges, const Rect& area,
                              SDL_Color background, SDL_Rect output) {
  const Vec2 offset{area.x, area.y};
  const OutputConditions now{output.w, output.h, static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                             static_cast<int>(area.h)};
  const bool redrawAll = keptOutput_ != now;
  keptOutput_ = now;
  for (const DrawItem& item : list.items)
    if (item.space == DrawItem::Space::Screen) uiChanges_.add(uiLook(item), uiPixels(item, offset));
  outputChanges_ = uiChanges_.finish(output, redrawAll);
  if (!redrawAll)
    for (const SDL_Rect& r : worldChanges) {
      const SDL_Rect reach = smoothedReach(r, area);
      addMerged(outputChanges_, {reach.x + now.x, reach.y + now.y, reach.w, reach.h});
    }
  keepFewWithin(outputChanges_, output);
  stats_.outputAreas = redrawAll ? 0 : static_cast<int>(outputChanges_.size());
  // Each rectangle as the whole frame would have it: the bars black, the game's rectangle its
  // background and the world smoothed into it, the UI on top.
  const SDL_Rect game{now.x, now.y, now.w, now.h};
  for (const SDL_Rect& r : outputChanges_) {
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_Rect inside;
    if (!(SDL_IntersectRect(&r, &game, &inside) && SDL_RectEquals(&inside, &r)))
      fillBackground({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)},
                     {0, 0, 0, 255});
    showWorldTarget(area, background);
    drawUi(list, offset, &r);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::setWorldClip(const DrawList& list, Vec2 scale, Vec2 offset, Rect target, bool clipToTarget) {
  float x0 = target.x, y0 = target.y, x1 = target.right(), y1 = target.bottom();
  worldClipOn_ = clipToTarget;
  if (list.worldClip) {
    const Rect& c = *list.worldClip;
    x0 = std::max(x0, c.x * scale.x + offset.x);
    y0 = std::max(y0, c.y * scale.y + offset.y);
    x1 = std::min(x1, c.right() * scale.x + offset.x);
    y1 = std::min(y1, c.bottom() * scale.y + offset.y);
    worldClipOn_ = true;
  }
  // Whole pixels, rounded to the nearest edge, so the battlefield's own edge is drawn whole.
  const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
  worldClip_ = {left, top, std::max(0, static_cast<int>(std::lround(x1)) - left),
                std::max(0, static_cast<int>(std::lround(y1)) - top)};
}

void Painter::applyDrawClip() {
  // An empty rectangle would turn clipping off in SDL: a clip that shows nothing is one pixel
  // left of the target instead.
  const SDL_Rect nothing{-2, -2, 1, 1};
  const SDL_Rect& clip = drawClip_.w > 0 && drawClip_.h > 0 ? drawClip_ : nothing;
  SDL_RenderSetClipRect(renderer_, drawClipOn_ ? &clip : nullptr);
}

void Painter::planWorld(const DrawList& list, Vec2 scale, Vec2 offset, SDL_Texture* target, Rect at) {
  const size_t n = list.items.size();
  looks_.resize(n);
  for (size_t i = 0; i < n; ++i) looks_[i] = list.items[i].space == DrawItem::Space::World ? itemLook(list.items[i]) : 0;
  runs_.clear();
  for (size_t begin = 0; begin < n;) {
    if (list.items[begin].space != DrawItem::Space::World) {
      ++begin;
      continue;
    }
    size_t end = begin + 1;
    while (end < n && list.items[end].space == DrawItem::Space::World &&
           list.items[end].sortingOrder == list.items[begin].sortingOrder)
      ++end;
    Run run{begin, end, 0, false};
    if (layersSupported_) {
      run.hash = combine(looks_.data() + begin, end - begin);
      uint64_t& last = runHashes_[list.items[begin].sortingOrder];
      run.still = run.hash == last;
      last = run.hash;
    }
    runs_.push_back(run);
    begin = end;
  }
  // A run that changes draws directly; runs that stood still since the last frame, one right
  // after another, are kept together.
  groups_.clear();
  for (size_t first = 0; first < runs_.size();) {
    size_t last = first + 1;
    if (runs_[first].still)
      while (last < runs_.size() && runs_[last].still && runs_[last].begin == runs_[last - 1].end) ++last;
    Layer* layer = runs_[first].still ? readyLayer(list, first, last, scale, offset, target, at) : nullptr;
    groups_.push_back({runs_[first].begin, runs_[last - 1].end, layer});
    first = last;
  }
}

void Painter::drawWorld(const DrawList& list, Vec2 scale, Vec2 offset, const SDL_Rect* only) {
  for (const Group& group : groups_) {
    if (group.layer) showLayer(*group.layer, group.end - group.begin);
    else drawRun(list, group.begin, group.end, scale, offset, only);
  }
  flush();
}

Painter::Layer* Painter::readyLayer(const DrawList& list, size_t first, size_t last, Vec2 scale, Vec2 offset,
                                    SDL_Texture* target, Rect at) {
  const size_t begin = runs_[first].begin, end = runs_[last - 1].end;
  if (static_cast<int>(end - begin) < kLayerCacheMinItems) return nullptr;
  uint64_t h = kFnvStart;
  for (size_t i = first; i < last; ++i) h = (h ^ runs_[i].hash) * kFnvPrime;
  Layer& layer = layers_[list.items[begin].sortingOrder];
  if (!(layer.filled && layer.filledHash == h)) {
    const std::optional<Rect> rect = layerRect(list, begin, end, scale, offset, at);
    if (!rect || !fillLayer(layer, list, begin, end, *rect, scale, offset, target)) return nullptr;
  }
  layer.filledHash = h;
  return &layer;
}

void Painter::showLayer(const Layer& layer, size_t items) {
  flush();
  SDL_SetTextureBlendMode(layer.texture, layer.opaque ? SDL_BLENDMODE_NONE : layerOver_);
  const SDL_FRect dst{layer.at.x, layer.at.y, layer.at.w, layer.at.h};
  SDL_RenderCopyF(renderer_, layer.texture, nullptr, &dst);
  ++stats_.layersShown;
  stats_.layersOpaque += layer.opaque ? 1 : 0;
  stats_.items += static_cast<int>(items);
}

void Painter::drawRun(const DrawList& list, size_t begin, size_t end, Vec2 scale, Vec2 offset, const SDL_Rect* only) {
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = list.items[i];
    if (only) {
      const SDL_Rect touched = touchedPixels(item.bounds, scale, offset);
      if (!SDL_HasIntersection(&touched, only)) continue;
    }
    addQuad(item, scale, offset);
  }
}

std::optional<Rect> Painter::layerRect(const DrawList& list, size_t begin, size_t end, Vec2 scale, Vec2 offset, Rect at) const {
  // The picture covers only the items' own rectangle (less to copy when it is shown), and not
  // what the world clip hides.
  float x0 = at.right(), y0 = at.bottom(), x1 = at.x, y1 = at.y, painted = 0;
  for (size_t i = begin; i < end; ++i) {
    const Rect& b = list.items[i].bounds;
    x0 = std::min(x0, b.x * scale.x + offset.x);
    y0 = std::min(y0, b.y * scale.y + offset.y);
    x1 = std::max(x1, b.right() * scale.x + offset.x);
    y1 = std::max(y1, b.bottom() * scale.y + offset.y);
    painted += b.w * scale.x * b.h * scale.y;
  }
  const Rect shown = worldClipOn_ ? Rect{static_cast<float>(worldClip_.x), static_cast<float>(worldClip_.y),
                                         static_cast<float>(worldClip_.w), static_cast<float>(worldClip_.h)}
                                  : at;
  x0 = std::max({at.x, shown.x, std::floor(x0)});
  y0 = std::max({at.y, shown.y, std::floor(y0)});
  x1 = std::min({at.right(), shown.right(), std::ceil(x1)});
  y1 = std::min({at.bottom(), shown.bottom(), std::ceil(y1)});
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  // Showing a picture costs a pass over all its pixels: items spread thin over it (a forest
  // here and there) are cheaper drawn as they are.
  if (painted < 0.5f * (x1 - x0) * (y1 - y0)) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool Painter::fillLayer(Layer& layer, const DrawList& list, size_t begin, size_t end, const Rect& rect, Vec2 scale, Vec2 offset,
                        SDL_Texture* target) {
  const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
  if (!layer.texture || layer.w != w || layer.h != h) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer = {};
    layer.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer.texture) return false;
    SDL_SetTextureScaleMode(layer.texture, SDL_ScaleModeNearest);
    layer.w = w;
    layer.h = h;
  }
  layer.at = rect;
  // Opaque where the run's opaque pictures (the ground, the tiles) leave no pixel unpainted.
  opaqueRects_.clear();
  SDL_Rect painted;
  for (size_t i = begin; i < end; ++i)
    if (opaquePixels(list.items[i], scale, offset, painted)) opaqueRects_.push_back(painted);
  layer.opaque = covers(opaqueRects_, {static_cast<int>(rect.x), static_cast<int>(rect.y), w, h});
  flush();
  SDL_SetRenderTarget(renderer_, layer.texture);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  batchBlend_ = intoLayer_;
  drawRun(list, begin, end, scale, {offset.x - rect.x, offset.y - rect.y}, nullptr);
  flush();
  batchBlend_ = SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, target);
  applyDrawClip();  // a change of target drops it
  layer.filled = true;
  ++stats_.layersFilled;
  stats_.items -= static_cast<int>(end - begin);  // counted when the layer is shown
  return true;
}

// The pixels an item paints with an opaque picture at full alpha: an upright quad (its edges on
// the axes, however it is turned or mirrored) paints the pixels whose centres lie inside it, a
// little more than a sixtieth of a pixel in, beyond the rounding of a renderer's edges.
bool Painter::opaquePixels(const DrawItem& item, Vec2 scale, Vec2 offset, SDL_Rect& out) {
  if (item.kind != DrawItem::Kind::Sprite || item.color.a < 1 || !library_) return false;
  const auto& c = item.corners;
  const bool upright = (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
                       (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
  if (!upright) return false;
  const SpriteSheet* sheet = library_->find(item.sprite);
  if (!sheet || !textures_.get(sheet->file).opaque) return false;
  constexpr float kIn = 1.0f / 64;
  auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f + kIn)); };
  auto end = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f - kIn)); };
  const int x0 = first(std::min(c[0].x, c[2].x) * scale.x + offset.x), x1 = end(std::max(c[0].x, c[2].x) * scale.x + offset.x);
  const int y0 = first(std::min(c[0].y, c[2].y) * scale.y + offset.y), y1 = end(std::max(c[0].y, c[2].y) * scale.y + offset.y);
  out = {x0, y0, x1 - x0, y1 - y0};
  return out.w > 0 && out.h > 0;
}

void Painter::addQuad(const DrawItem& item, Vec2 scale, Vec2 offset) {
  SDL_Texture* texture = nullptr;
  SDL_Rect source{0, 0, 1, 1};
  Vec2 textureSize{1, 1};
  const SpriteSheet* sheet = nullptr;
  if (item.kind == DrawItem::Kind::Sprite) {
    if (item.sprite != lastSprite_ || !lastSheet_) {
      lastSprite_ = item.sprite;
      lastSheet_ = library_ ? library_->find(item.sprite) : nullptr;
      lastRegion_ = lastSheet_ ? textures_.get(*lastSheet_) : TextureRegion{};
    }
    sheet = lastSheet_;
    const TextureRegion region = lastRegion_;
    if (!sheet || !region) return;  // the manifest logs unknown names
    texture = region.texture;
    const int frames = std::max(1, sheet->frames);
    const int fw = sheet->frameWidth > 0 ? sheet->frameWidth : region.rect.w / frames;
    const int fh = sheet->frameHeight > 0 ? sheet->frameHeight : region.rect.h;
    if (fw <= 0 || fh <= 0) return;
    const int perRow = std::max(1, region.rect.w / fw);
    const int f = std::clamp(item.frame, 0, frames - 1);
    source = {region.rect.x + (f % perRow) * fw, region.rect.y + (f / perRow) * fh, fw, fh};
    textureSize = {static_cast<float>(region.textureWidth), static_cast<float>(region.textureHeight)};
  } else if (const TextureRegion white = plainColour()) {
    texture = white.texture;  // a plain colour, drawn as the art is
    source = white.rect;
    textureSize = {static_cast<float>(white.textureWidth), static_cast<float>(white.textureHeight)};
  }
  ++stats_.items;
  const SDL_Color color = toSdl(item.color);
  const bool sliced = sheet && item.space == DrawItem::Space::Screen &&
                      (sheet->slice[0] > 0 || sheet->slice[1] > 0 || sheet->slice[2] > 0 || sheet->slice[3] > 0);
  if (!sliced) {
    Vec2 corners[4];
    for (size_t i = 0; i < 4; ++i)
      corners[i] = {item.corners[i].x * scale.x + offset.x, item.corners[i].y * scale.y + offset.y};
    pushQuad(texture, source, textureSize, corners, color);
    return;
  }
  // Nine parts: the borders keep their size (in whole screen pixels per art pixel), shrunk
  // together only when the rectangle is smaller than they are.
  const Rect dst{item.bounds.x + offset.x, item.bounds.y + offset.y, item.bounds.w, item.bounds.h};
  const auto& s = sheet->slice;
  const float fitX = s[0] + s[2] > 0 ? dst.w / (static_cast<float>(s[0] + s[2]) * sliceScale_) : 1;
  const float fitY = s[1] + s[3] > 0 ? dst.h / (static_cast<float>(s[1] + s[3]) * sliceScale_) : 1;
  const float k = sliceScale_ * std::min({1.0f, fitX, fitY});
  const int sx[4] = {source.x, source.x + s[0], source.x + source.w - s[2], source.x + source.w};
  const int sy[4] = {source.y, source.y + s[1], source.y + source.h - s[3], source.y + source.h};
  const float dx[4] = {dst.x, dst.x + s[0] * k, dst.right() - s[2] * k, dst.right()};
  const float dy[4] = {dst.y, dst.y + s[1] * k, dst.bottom() - s[3] * k, dst.bottom()};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect part{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      if (part.w <= 0 || part.h <= 0 || dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row]) continue;
      const Vec2 corners[4] = {{dx[col], dy[row]}, {dx[col + 1], dy[row]}, {dx[col + 1], dy[row + 1]}, {dx[col], dy[row + 1]}};
      pushQuad(texture, part, textureSize, corners, color);
    }
}

void Painter::pushQuad(SDL_Texture* texture, const SDL_Rect& source, Vec2 textureSize, const Vec2* corners, SDL_Color color) {
  const float u0 = static_cast<float>(source.x) / textureSize.x, v0 = static_cast<float>(source.y) / textureSize.y;
  const float u1 = static_cast<float>(source.x + source.w) / textureSize.x;
  const float v1 = static_cast<float>(source.y + source.h) / textureSize.y;
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};  // top-left, clockwise
  SDL_Vertex quad[4];
  for (size_t i = 0; i < 4; ++i) quad[i] = {{corners[i].x, corners[i].y}, color, {uv[i][0], uv[i][1]}};
  if (software_ && texture) {
    flush();
    copyQuad(texture, source, quad);
    return;
  }
  if (texture != batch_.texture) flush();
  batch_.texture = texture;
  const int base = static_cast<int>(batch_.vertices.size());
  batch_.vertices.insert(batch_.vertices.end(), quad, quad + 4);
  for (int i : {0, 1, 2, 0, 2, 3}) batch_.indices.push_back(base + i);
}

void Painter::copyQuad(SDL_Texture* texture, const SDL_Rect& source, const SDL_Vertex* q) {
  // The picture's x axis runs from the top-left corner to the top-right one, its y axis (down)
  // to the bottom-left one; a turn that reverses their order is a mirror.
  const float ux = q[1].position.x - q[0].position.x, uy = q[1].position.y - q[0].position.y;
  const float vx = q[3].position.x - q[0].position.x, vy = q[3].position.y - q[0].position.y;
  const float w = std::sqrt(ux * ux + uy * uy), h = std::sqrt(vx * vx + vy * vy);
  const float cx = (q[0].position.x + q[2].position.x) / 2, cy = (q[0].position.y + q[2].position.y) / 2;
  const double angle = std::atan2(uy, ux) * 180.0 / 3.14159265358979323846;
  const SDL_RendererFlip flip = ux * vy - uy * vx < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
  SDL_SetTextureColorMod(texture, q[0].color.r, q[0].color.g, q[0].color.b);
  SDL_SetTextureAlphaMod(texture, q[0].color.a);
  SDL_RenderCopyExF(renderer_, texture, &source, &dst, angle, nullptr, flip);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void Painter::flush() {
  if (batch_.vertices.empty()) return;
  const bool custom = batchBlend_ != SDL_BLENDMODE_BLEND;
  if (custom) {
    if (batch_.texture) SDL_SetTextureBlendMode(batch_.texture, batchBlend_);
    else SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
  }
  SDL_RenderGeometry(renderer_, batch_.texture, batch_.vertices.data(), static_cast<int>(batch_.vertices.size()),
                     batch_.indices.data(), static_cast<int>(batch_.indices.size()));
  if (custom) {
    if (batch_.texture) SDL_SetTextureBlendMode(batch_.texture, SDL_BLENDMODE_BLEND);
    else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  batch_.vertices.clear();
  batch_.indices.clear();
  ++stats_.batches;
}

std::pair<TextTexture, SDL_FRect> Painter::placeText(const DrawItem& item, Vec2 offset) {
  const int px = static_cast<int>(std::lround(item.fontSize));
  // A text wider than its box goes on over more lines where the box has room for them; in a box
  // of one line it is drawn smaller instead, to keep inside. One that fits is drawn as it is.
  const int box = static_cast<int>(std::floor(item.bounds.w));
  TextTexture t = texts_.get(item.text, px, lineAlign(item.align));
  if (box > 0 && t.width > box) {
    const TextTexture wrapped = texts_.get(item.text, px, lineAlign(item.align), box);
    if (static_cast<float>(wrapped.height) <= item.bounds.h) t = wrapped;
    else t = texts_.get(item.text, px * box / t.width, lineAlign(item.align));
  }
  const Vec2 at = alignedOrigin(item.bounds, static_cast<float>(t.width), static_cast<float>(t.height), item.align);
  return {t, {at.x + offset.x, at.y + offset.y, static_cast<float>(t.width), static_cast<float>(t.height)}};
}

void Painter::drawText(const DrawItem& item, Vec2 offset) {
  const auto [t, dst] = placeText(item, offset);
  if (!t.texture) return;
  const SDL_Color c = toSdl(item.color);
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
  ++stats_.items;
}

SDL_Rect Painter::uiPixels(const DrawItem& item, Vec2 offset) {
  if (item.kind != DrawItem::Kind::Text) return touchedPixels(item.bounds, {1, 1}, offset);
  // A text may stand out of its box (a line taller than the box).
  const SDL_FRect dst = placeText(item, {0, 0}).second;
  SDL_Rect touched = touchedPixels({dst.x, dst.y, dst.w, dst.h}, {1, 1}, offset);
  const SDL_Rect box = touchedPixels(item.bounds, {1, 1}, offset);
  SDL_UnionRect(&touched, &box, &touched);
  return touched;
}

}  // namespace vx::sdl
