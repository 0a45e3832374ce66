/*
 * Limits the fill amount, and keeps a downloaded picture as a shared copy of the caller's Sprite.
 */
#include "platform/ui/image.h"

#include "platform/net/picture.h"

namespace redline {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount == amount ? Mathf::Clamp01(amount) : 0.0f;
}

void Image::SetPicture(const Sprite& sprite) {
    picture = sprite ? std::make_shared<const Sprite>(sprite) : nullptr;
}

}  // namespace redline
