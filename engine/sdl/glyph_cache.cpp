/*
 * Finds, measures and rasterises single characters through fontconfig and SDL_ttf, and remembers
 * the results. Find walks the families given by Chain, has FaceOf turn each into a font file and
 * Open turn that into a sized font, and keeps the first font that has the glyph; Advance reads its
 * width and Bitmap renders from it. Glyph entries are keyed by the address of the Font, so a Font
 * must keep its address and family while it is in use here. Nothing locks, so calls must not
 * overlap between threads.
 */
#include "engine/sdl/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

bool IsBold(FontStyle s) { return s == FontStyle::BOLD || s == FontStyle::BOLD_AND_ITALIC; }
bool IsItalic(FontStyle s) { return s == FontStyle::ITALIC || s == FontStyle::BOLD_AND_ITALIC; }

// A font file found for a family and style; what the file lacks of the style is synthesised.
struct Face {
  std::string file;
  // Picks the font inside a file that holds several, such as a .ttc collection.
  int index = 0;
  int synthesisedStyle = TTF_STYLE_NORMAL;
};

// Fontconfig answers with the nearest font even when the family is not installed, so the names
// must be compared. A font can carry several family names, and any of them will do.
bool SameFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

std::optional<Face> FindFace(const std::string& family, FontStyle style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, IsItalic(style) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Both substitutions must come before FcFontMatch, which expects a pattern already completed by
  // them.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<Face> face;
  FcChar8* file = nullptr;
  if (SameFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The file name belongs to match, so it is copied into the Face before match is destroyed.
    face = Face{reinterpret_cast<const char*>(file)};
    FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // Bold asked for and a regular file found: the bold bit is added. A demibold file counts as
    // bold enough, and an oblique one as italic.
    if (IsBold(style) && weight < FC_WEIGHT_DEMIBOLD) face->synthesisedStyle |= TTF_STYLE_BOLD;
    if (IsItalic(style) && slant == FC_SLANT_ROMAN) face->synthesisedStyle |= TTF_STYLE_ITALIC;
  }
  FcPatternDestroy(match);
  return face;
}

struct GlyphKey {
  const Font* font;
  FontStyle style;
  int size;
  char32_t ch;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const {
    // Size and style are shifted into the high bits to keep them apart from the character's low
    // ones. Keys that still collide are told apart by operator==.
    return std::hash<const void*>()(k.font) ^ (static_cast<std::size_t>(k.ch) * 0x9e3779b97f4a7c15ull) ^
           (static_cast<std::size_t>(k.size) << 40) ^ (static_cast<std::size_t>(k.style) << 56);
  }
};

struct Found {
  TTF_Font* font = nullptr;  // the font of the chain that has the glyph; null: none has it
  float advance = 0;
};

}  // namespace

struct GlyphCache::Impl {
  // While false, Find reports no glyph and AnyFont no font, so Metrics falls back to estimates.
  bool ready = false;
  // An empty value is remembered too, so a missing family is searched for and warned about once
  // per style.
  std::map<std::pair<std::string, FontStyle>, std::optional<Face>> faces;
  // Owns the fonts by file, index, size and synthesised style; null marks a file that would not
  // open. Entries stay until the destructor, which keeps the pointers in found valid.
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> open;
  std::unordered_map<GlyphKey, Found, GlyphKeyHash> found;
  std::unordered_map<GlyphKey, std::shared_ptr<const GlyphBitmap>, GlyphKeyHash> bitmaps;

  Impl() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
      return;
    }
    if (!FcInit()) {
      Log::Error("Text cannot be drawn: fontconfig does not start");
      return;
    }
    ready = true;
  }

  ~Impl() {
    for (auto& [key, font] : open)
      if (font) TTF_CloseFont(font);
  }

  // The reference stays good while later calls add faces, since a std::map does not move its
  // entries.
  const std::optional<Face>& FaceOf(const std::string& family, FontStyle style) {
    auto [it, added] = faces.try_emplace({family, style});
    if (added) {
      it->second = FindFace(family, style);
      if (!it->second) Log::Warning("The font \"" + family + "\" is not installed; its characters come from the fallbacks");
    }
    return it->second;
  }

  // The synthesised style is part of the key because TTF_SetFontStyle changes the font object
  // itself: plain and emboldened text from one file need two objects.
  TTF_Font* Open(const Face& face, int size) {
    auto [it, added] = open.try_emplace({face.file, face.index, size, face.synthesisedStyle}, nullptr);
    if (added) {
      it->second = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
      if (it->second) {
        TTF_SetFontStyle(it->second, face.synthesisedStyle);
      } else {
        Log::Error("Cannot open the font file " + face.file + ": " + TTF_GetError());
      }
    }
    return it->second;
  }

  // Icon glyphs live in the private use area, where other fonts (the Chinese one among them) keep
  // private glyphs of their own: there the icon font is asked first.
  static bool IsIcon(char32_t ch) { return ch >= 0xE000 && ch <= 0xF8FF; }

  // Lists each family once, in the order to try. For U+E001 the icon family leads, then the font's
  // own, the default and the Chinese one; for an ordinary letter the font's own leads.
  std::vector<std::string> Chain(const Font& font, char32_t ch = 0) const {
    std::vector<std::string> chain;
    if (IsIcon(ch)) chain.emplace_back(Font::kIconFamily);
    if (std::find(chain.begin(), chain.end(), font.family()) == chain.end()) chain.emplace_back(font.family());
    for (const char* fallback : {Font::kDefaultFamily, Font::kChineseFamily, Font::kIconFamily})
      if (std::find(chain.begin(), chain.end(), fallback) == chain.end()) chain.emplace_back(fallback);
    return chain;
  }

  const Found& Find(const Font& font, FontStyle style, int size, char32_t ch) {
    const GlyphKey key{&font, style, size, ch};
    // The empty entry goes in before the search, so a character that no font has is remembered as
    // well. Control characters stop at the next line with that empty entry.
    auto [it, added] = found.try_emplace(key);
    if (!added || !ready || ch < 0x20 || ch == 0x7f) return it->second;
    for (const std::string& family : Chain(font, ch)) {
      const std::optional<Face>& face = FaceOf(family, style);
      if (!face) continue;
      TTF_Font* f = Open(*face, size);
      if (!f || TTF_GlyphIsProvided32(f, ch) == 0) continue;
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(f, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
      it->second = {f, static_cast<float>(advance)};
      break;
    }
    return it->second;
  }

  // Serves line metrics, which need a font but no particular character: the first of the chain
  // that opens is taken.
  TTF_Font* AnyFont(const Font& font, FontStyle style, int size) {
    if (!ready) return nullptr;
    for (const std::string& family : Chain(font))
      if (const std::optional<Face>& face = FaceOf(family, style))
        if (TTF_Font* f = Open(*face, size)) return f;
    return nullptr;
  }
};

GlyphCache& GlyphCache::Instance() {
  static GlyphCache cache;
  return cache;
}

GlyphCache::GlyphCache() : impl_(std::make_unique<Impl>()) {}
GlyphCache::~GlyphCache() = default;

namespace {
// Zero and negative sizes become 1. Advance and Bitmap both clamp before calling Find, so they
// share its entries.
int FitSize(int pixelSize) { return std::clamp(pixelSize, 1, GlyphCache::kMaxPixelSize); }
constexpr std::size_t kMaxKeptBitmaps = 20000;
}  // namespace

std::optional<float> GlyphCache::Advance(const Font& font, FontStyle style, int pixelSize, char32_t ch) {
  const Found& f = impl_->Find(font, style, FitSize(pixelSize), ch);
  if (!f.font) return std::nullopt;
  return f.advance;
}

LineMetrics GlyphCache::Metrics(const Font& font, FontStyle style, int pixelSize) {
  TTF_Font* f = impl_->AnyFont(font, style, FitSize(pixelSize));
  if (!f) {
    const float size = static_cast<float>(FitSize(pixelSize));
    // Estimates for when no font opens: size 20 gives ascent 16, descent 4 and line height 24.
    return {size * 0.8f, size * 0.2f, size * 1.2f};
  }
  // SDL_ttf gives the descent as a negative number below the baseline; here it is turned positive.
  return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
          static_cast<float>(TTF_FontLineSkip(f))};
}

std::shared_ptr<const GlyphBitmap> GlyphCache::Bitmap(const Font& font, FontStyle style, int pixelSize, char32_t ch) {
  const int size = FitSize(pixelSize);
  const GlyphKey key{&font, style, size, ch};
  // Texts that keep changing size would grow the cache without end; meshes keep what they hold.
  if (impl_->bitmaps.size() > kMaxKeptBitmaps) impl_->bitmaps.clear();
  // A null entry goes in first, so a glyph that fails at one of the returns below is not attempted
  // again while the entry is kept.
  auto [it, added] = impl_->bitmaps.try_emplace(key);
  if (!added) return it->second;
  const Found& f = impl_->Find(font, style, size, ch);
  if (!f.font) return nullptr;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f.font, ch, SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  // Fixes the layout at 32 bits a pixel with alpha in the top byte, which alphaAt relies on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return nullptr;
  // The surface's pen origin sits right of any overhang to the left, its baseline at the ascent.
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(f.font, ch, &minx, &maxx, &miny, &maxy, &advance);
  const int originX = std::max(0, -minx), baseline = TTF_FontAscent(f.font);
  SDL_LockSurface(surface);
  auto alphaAt = [&](int x, int y) {
    // The pitch counts bytes and may exceed the width times 4, so the row is found by bytes before
    // x indexes pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    return row[x] >> 24;
  };
  // An inverted box that the first inked pixel sets right. If there is none, as for a space, x1
  // stays -1 and the bitmap is null, though Advance still has a width.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  std::shared_ptr<GlyphBitmap> bitmap;
  if (x1 >= 0) {
    bitmap = std::make_shared<GlyphBitmap>();
    bitmap->texture = std::make_shared<Texture>(x1 - x0 + 1, y1 - y0 + 1);
    Pixel* out = bitmap->texture->mutableData();
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) *out++ = alphaAt(x, y) * 0x01010101u;
    bitmap->texture->Apply();
    // Offsets of the cropped box from the pen: with minx = -2 and ink from column 0, left is -2;
    // with the baseline at 15 and ink from row 4, top is 11, counted upwards.
    bitmap->left = x0 - originX;
    bitmap->top = baseline - y0;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  // The iterator is still valid because Find adds to found, not to bitmaps.
  it->second = bitmap;
  return bitmap;
}

}  // namespace engine
