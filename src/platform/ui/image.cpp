#include "platform/ui/image.h"

namespace redline {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount == amount ? Mathf::Clamp01(amount) : 0.0f;
}

}  // namespace redline
