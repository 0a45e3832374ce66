#pragma once

namespace redline {

class CoinsAddedPopUp;

// The coins-added pop-up on a canvas of its own above the pages, kept across scene loads: a
// headline ("Desc"), the amount ("RewardDesc"), "WatchVideoClick()" and, on "CloseBtn", "Close()".
CoinsAddedPopUp& BuildCoinsAddedPopUp();

}  // namespace redline
