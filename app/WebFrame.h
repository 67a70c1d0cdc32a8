#pragma once
// The web build's frame pacing: the browser draws a page only once the program hands
// control back to it, so the game's loop gives way there between frames.

namespace kl::app {

// Returns at the browser's next animation frame (none comes while the tab is hidden,
// so the game stands still there). The page runs its events and drawing meanwhile.
void WaitForAnimationFrame();

}  // namespace kl::app
