/*
 * Builds the in-memory model and the functions through which a host reaches it. The model node
 * owns the Store that its objects share; it enters itself there first and then adds the root
 * assembly. Blobs copy a source file into the model's directory and are erased when their last
 * holder lets go. Closing erases the nodes, then the directory, then drops the observers. After
 * that, the free functions that take a model or object do nothing or return null, false or 0.
 */
#include "MemoryModel.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "AssemblyNodes.h"

namespace KVX::PersistenceFW::Memory {
namespace {

namespace fs = std::filesystem;

fs::path pathOf(const UnicodeString& text) {
  const std::string utf8 = toUtf8(text);
  // A char8_t string is read as UTF-8 on every platform, whereas a plain char string is read in
  // the system's own encoding on some.
  return std::u8string(utf8.begin(), utf8.end());
}

UnicodeString textOf(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return fromUtf8(std::string(utf8.begin(), utf8.end()));
}

// The source path is only reported; the size and the deletion concern the copy.
class BlobNode final : public Stored<IBlobInterface> {
 public:
  BlobNode(fs::path source, fs::path copy)
      : Stored(kKindOf<PersistentType::kBlob>), source_(std::move(source)), copy_(std::move(copy)) {}

  KVXResult_24_8 getDescription(BlobDescription& description) override {
    return call([&] {
      std::error_code error;
      const std::uintmax_t size = fs::file_size(copy_, error);
      // A copy whose size cannot be read is described with size 0, not reported as a failure.
      description = {name_,
                     textOf(source_),
                     error ? 0 : size,
                     textOf(copy_.parent_path()),
                     textOf(copy_),
                     static_cast<std::uint64_t>(holders_),
                     {}};
    });
  }

 private:
  void countHolders(std::int32_t change) override {
    holders_ += change;
    // A new blob has 0 holders and stays, because the test runs only on a change: of the counts 0,
    // 1, 0 the last one erases it. A blob that still has children stays even at 0.
    if (holders_ == 0 && objects_.empty() && instances_.empty()) erase();
  }

  /// The only file that a blob ever deletes is the copy that its model made for it.
  void dropContents() override {
    std::error_code error;
    // The error is dropped; close() tries again with the whole directory.
    fs::remove(copy_, error);
  }

  fs::path source_;
  fs::path copy_;
  std::int32_t holders_ = 0;
};

class ModelNode final : public WithGlobalIds<Container<IModelInterface>> {
 public:
  ModelNode(const UnicodeString& name, const void* host, ReferenceObserver referenceObserver,
            ErasureObserver erasureObserver)
      : WithGlobalIds(kKindOf<PersistentType::kModel>),
        shared_(host, std::move(referenceObserver), std::move(erasureObserver)) {
    // The store must be known before rename(), which enters the name in the store's counts.
    enter(shared_);
    rename(name);
    // Node refuses to move or delete the two nodes that are recorded here.
    shared_.model = this;
    shared_.root = &addChild<AssemblyNode>(kRootAssemblyName);
  }

  KVXResult_24_8 getRootAssembly(PersistentAssembly& root) override {
    return call([&] { root = handleOf<IAssemblyInterface>(shared_.root); });
  }

  KVXResult_24_8 createAssembly(const AssemblySpec& spec, PersistentAssembly& created) override {
    return call([&] { created = PersistentAssembly(&addChild<AssemblyNode>(spec.name)); });
  }

  KVXResult_24_8 findObject(const GUIDDATA& guid, PersistentObject& found) override {
    return call([&] { found = handleOf(shared_.find(guid)); });
  }

  KVXResult_24_8 isNameTaken(const UnicodeString& name, bool& taken) override {
    // A name leaves the table when its count reaches 0, so being there is enough.
    return call([&] { taken = shared_.nameCounts.contains(name); });
  }

  KVXResult_24_8 getDirectory(UnicodeString& directory) override {
    return call([&] {
      KVXResult_24_8 result = shared_.openDirectory();
      directory = textOf(shared_.directory);
      return result;
    });
  }

  KVXResult_24_8 createBlob(const UnicodeString& file, const UnicodeString& name, PersistentBlob& created) override {
    return call([&]() -> KVXResult_24_8 {
      // The system would read the name only up to the NUL, and so copy another file.
      if (file.indexOf(u'\0') >= 0) return {kFileError, "A file name cannot hold a NUL character."};
      const fs::path source = pathOf(file);
      std::error_code error;
      if (!fs::is_regular_file(source, error)) return {kFileError, "There is no file " + toUtf8(file) + "."};
      // Comes after the check of the source, so a missing file never gets as far as the directory.
      if (KVXResult_24_8 result = shared_.openDirectory(); result.failed()) return result;

      fs::path copy = shared_.directory / (std::to_string(shared_.objects.size()) + "-");
      // This joins text without a separator: if size() gave 7, part.step would be copied as
      // 7-part.step.
      copy += source.filename();
      if (!fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error))
        return {kFileError, "Cannot copy the file " + toUtf8(file) + ": " + error.message()};
      // The node is added after the copy, so a failed copy leaves no blob in the model.
      created = PersistentBlob(&addChild<BlobNode>(name, source, copy));
      return {};
    });
  }

  // The observers go last because eraseAll() still tells the erasure observer. eraseAll() also
  // gives up the model's own reference, so the caller's handle is what keeps this node, and the
  // store in it, for the lines that follow.
  void close() {
    eraseAll();
    std::error_code error;
    if (!shared_.directory.empty()) fs::remove_all(shared_.directory, error);
    shared_.observer = nullptr;
    shared_.erasureObserver = nullptr;
  }

 private:
  Store shared_;
};

}  // namespace

PersistentModel createModel(const UnicodeString& name, const void* host, ReferenceObserver referenceObserver,
                            ErasureObserver erasureObserver) {
  return PersistentModel(new ModelNode(name, host, std::move(referenceObserver), std::move(erasureObserver)));
}

void closeModel(const PersistentModel& model) {
  // The cast relies on the model having come from createModel().
  if (Node* node = Node::of(model)) static_cast<ModelNode*>(node)->close();
}

bool isOpen(const PersistentModel& model) { return Node::of(model) != nullptr; }

void** hostSlotOf(KVXIServiceInterface& object, const void* host) {
  void* found = nullptr;
  if (object.getInterface(Node::kNodeId, &found) != kInterfaceFound) return nullptr;
  auto* node = static_cast<Node*>(found);
  if (!node->isAlive() || node->store().host != host) return nullptr;
  // Kinds are told apart by the address of their record, so objects share a place when they share
  // that record.
  return &node->store().hostSlots[&node->kind()];
}

void clearHostSlots(const PersistentModel& model) {
  // The places themselves are removed, so a pointer from hostSlotOf() must be fetched anew
  // afterwards.
  if (Node* node = Node::of(model)) node->store().hostSlots.clear();
}

KVXIServiceInterface* proxyOf(const PersistentModel& model, const GUIDDATA& guid) {
  const Node* node = Node::of(model);
  Node* found = node ? node->store().find(guid) : nullptr;
  return found ? found->face().getProxy() : nullptr;
}

std::uint64_t failCall(const PersistentModel& model, std::uint64_t n, std::int32_t code) {
  const Node* node = Node::of(model);
  if (!node) return 0;
  node->store().failureCode = code;
  // Node::admit() counts this down: 3 lets two calls pass, with 2 and then 1 left, and fails the
  // third.
  return std::exchange(node->store().callsUntilFailure, n);
}

std::uint64_t placesKept(const PersistentModel& model) {
  const Node* node = Node::of(model);
  return node ? node->store().objects.placesKept() : 0;
}

}  // namespace KVX::PersistenceFW::Memory
