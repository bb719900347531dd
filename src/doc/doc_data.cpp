#include "doc/doc_data.h"

namespace doc {

namespace {

// The drawing commands work on. Until the host names its open drawings,
// there is one.
DocumentId currentDocumentId() { return 1; }

}  // namespace

DocDataManager& docDataManager() {
  static DocDataManager manager;
  return manager;
}

CDocData& DocData() { return docDataManager().DocData(currentDocumentId()); }

void LoadBaseGrid(BaseGrid& grid, RfriSettings& rfri) {
  CDocData& data = DocData();
  grid = withDialogDefaults(data.grid);
  rfri = data.rfri;
}

void StoreBaseGrid(const BaseGrid& grid, const RfriSettings& rfri) {
  CDocData& data = DocData();
  data.grid = grid;
  data.rfri = rfri;
}

}  // namespace doc
