#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The scene a picture of ours carries, read back from the picture's bytes:
// a PNG's zTXt chunk keyed "orbivane-scene", an SVG's base64 text in
// <metadata>, a GIF's comment that begins with the scene header. The writers
// are EncodePng, SceneSvg and GifHeader.

enum class PictureKind { Png, Svg, Gif };

// What the bytes are, by their signature (an SVG by its root element near
// the start); none for anything else, a scene file among them.
std::optional<PictureKind> PictureKindOf(std::string_view bytes);

// The scene's bytes exactly as they were given to the writer; none when the
// picture carries none, or when the place that holds it is damaged (a wrong
// checksum, data that does not inflate or decode, a block that runs past the
// end). Raises Exception("File too large") when the scene is longer than
// `bound` bytes, found before it is unpacked whole.
std::optional<std::string> SceneInPicture(std::string_view picture, std::uint64_t bound);
