// The stability index's commands: the factor transformation wizard, the
// composite index project dialog and the index mapping dialog.
#pragma once

namespace stability {

void torv_genFactor();
void torv_StabilityIndex();
void torv_indexMapping();

}  // namespace stability
