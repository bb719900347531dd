#include "doc/doc_data.h"

#include "doc/base_grid_record.h"
#include "host/session.h"

namespace doc {

bool hasDocData(DocumentId document) {
  return host::currentSession().findDocumentData<CDocData>(document) != nullptr;
}

void releaseDocData() { host::currentSession().forgetDocumentData<CDocData>(); }

CDocData& DocData() {
  host::Session& session = host::currentSession();
  const host::DocumentId id = host::currentDocument();
  const bool fresh = session.findDocumentData<CDocData>(id) == nullptr;
  CDocData& data = session.documentData<CDocData>(id);
  // A drawing that was given a base grid before it was saved starts from it
  // again when it is opened.
  if (fresh)
    if (std::optional<BaseGrid> stored = ReadBaseGridRecord()) data.grid = *stored;
  return data;
}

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
