#pragma once

namespace redline {

class AdManager;

// The hub object "AdManager" (AdManager, XMLReader, AdController, CallbacksController) and its
// loading overlay, both kept across scene loads, with the starting values of content/services.json.
AdManager& BuildServiceHub();

}  // namespace redline
