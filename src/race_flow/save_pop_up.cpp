/*
 * Fills a circle by frames, not by time: about 125 of them to full.
 */
#include "race_flow/save_pop_up.h"

#include "platform/engine/time.h"
#include "platform/ui/image.h"

namespace redline {

void SavePopUp::Update() {
    timer_ += kFillPerFrame;
    if (FillCircle) FillCircle->SetFillAmount(timer_);
    if (timer_ >= 1) Time::SetTimeScale(1);
}

}  // namespace redline
