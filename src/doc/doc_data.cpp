#include "doc/doc_data.h"

#include "host/session.h"

namespace doc {

namespace {

int listenerKey = 0;
bool listening = false;

}  // namespace

DocDataManager& docDataManager() {
  static DocDataManager manager;
  if (!listening) {
    listening = true;
    listenerKey = host::addCloseListener([](host::DocumentId id) { manager.remove(id); });
  }
  return manager;
}

void releaseDocData() {
  DocDataManager& manager = docDataManager();
  host::removeCloseListener(listenerKey);
  listening = false;
  manager.clear();
}

CDocData& DocData() { return docDataManager().DocData(host::currentDocument()); }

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
