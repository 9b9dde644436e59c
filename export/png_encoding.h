#pragma once

#include <string>
#include <string_view>

class QImage;

// The keyword of the text chunk that carries the scene in a picture.
constexpr char kSceneKeyword[] = "orbivane-scene";

// The image as the bytes of a PNG file. A scene (its bytes as a save writes
// them; none when empty) goes in a compressed text chunk (zTXt) keyed
// kSceneKeyword, before the image data: zTXt holds any bytes, where iTXt
// would ask for UTF-8. Raises Exception("The picture could not be encoded")
// when the encoder fails.
std::string EncodePng(const QImage& image, std::string_view scene = {});

// The scene's chunk whole, deflated once for the many frames of a recording.
struct PngSceneChunk {
    std::string bytes;  // empty: no scene
};
PngSceneChunk ScenePngChunk(std::string_view scene);
std::string EncodePng(const QImage& image, const PngSceneChunk& scene);
