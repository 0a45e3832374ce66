#pragma once
// The sound of the front-end scenes (the menu and the result): the music loop and the buttons' click.

namespace redline {

void BuildInterfaceSound();

}  // namespace redline
