/*
 * Looks up the image's current sprite name on each LateUpdate and applies the first matching
 * entry; without a match the previous caption and tint stay.
 */
#include "frontend/settings/picture_caption.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace redline {

void PictureCaption::LateUpdate() {
    if (!picture) return;
    for (const Entry& entry : entries) {
        if (entry.sprite != picture->sprite) continue;
        picture->color = entry.tint;
        if (caption) caption->text = entry.caption;
        return;
    }
}

}  // namespace redline
