#pragma once

namespace redline {

// Pages of the menu scene; the value is the page's index in MenuManager::AllMenus.
enum class Menu : int { MainMenu = 0, BikeSelection = 1, LevelSelection = 2, Store = 3, Settings = 4 };

inline constexpr int kMenuPageCount = 5;

}  // namespace redline
