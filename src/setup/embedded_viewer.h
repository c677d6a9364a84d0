#pragma once

namespace setup {

// Makes the viewer that this program carries readable as ":/EXEFILE/LUMIPANE".
void registerEmbeddedViewer();

} // namespace setup
