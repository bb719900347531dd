#include "doc/doc_data.h"

#include "host/session.h"

namespace doc {

bool hasDocData(DocumentId document) {
  return host::currentSession().findDocumentData<CDocData>(document) != nullptr;
}

void releaseDocData() { host::currentSession().forgetDocumentData<CDocData>(); }

CDocData& DocData() { return host::currentSession().documentData<CDocData>(host::currentDocument()); }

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
