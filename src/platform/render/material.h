#pragma once
// How a mesh renderer shades its mesh. Vertex colours, when the mesh has them, multiply `color`.

#include "platform/engine/math.h"

namespace redline {

enum class BlendMode { Opaque, Alpha, Additive };

struct Material {
    Color color = Color::white();
    Color emission = Color::black();  // light of its own (lamps, screens), added after lighting
    float specular = 0.25f;           // 0..1 strength of highlights
    float shininess = 24;             // highlight exponent
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;           // false: colour as is (sky props, signs)
    bool doubleSided = false;  // draw back faces too (flat cut-outs, dynamic meshes)
    bool fog = true;
};

}  // namespace redline
