/*
 * Writes a model out as text in two passes. The first walks the tree from the model down and gives
 * each object a path; the second prints the objects in that same order and replaces references by
 * those paths. The passes must stay apart, because an object may refer to one that comes later in
 * the tree. A persistence call that fails while the tree is walked or printed becomes part of the
 * text, with its code, and the description goes on.
 */
#include "Snapshot.h"

#include <map>
#include <sstream>
#include <variant>

#include "Fixture.h"
#include "IPart.h"

namespace KVX::DMO {
namespace {

// Failed persistence calls arrive through these two as `Unreadable`, which the catch blocks below
// turn into text.
const auto& read = readStored;
const auto check = raiseUnreadable;

std::string failed(const Unreadable& failure) { return "(unreadable: " + std::to_string(failure.code) + ")"; }

/// Runs of consecutive IDs, as "1-3 7".
std::string rangesOf(std::vector<std::uint64_t> ids) {
  // `ids` is a copy, so sorting it leaves the caller's order alone; runs can only be found in
  // sorted IDs.
  std::ranges::sort(ids);
  std::string text;
  for (std::size_t first = 0; first < ids.size();) {
    // `last` moves on while the next ID is exactly one higher. A repeated ID therefore ends the
    // run and stays visible: 1 2 2 3 gives "1-2 2-3".
    std::size_t last = first;
    while (last + 1 < ids.size() && ids[last + 1] == ids[last] + 1) ++last;
    text.append(text.empty() ? "" : " ").append(std::to_string(ids[first]));
    if (last > first) text.append("-").append(std::to_string(ids[last]));
    first = last + 1;
  }
  return text.empty() ? "none" : text;
}

// Serves for one description: the constructor does the whole first pass, and `text` appends to
// `out_`, which is never cleared, so a second call would return the description twice over.
class Describer {
 public:
  explicit Describer(const ModelPtr& model) : model_(model->getCoreObject()) {
    // These two reads and the next stand outside any try block, so a model whose own GUID or
    // directory cannot be read makes `snapshotOf` raise `Unreadable`.
    guidPrefix_ = read(model_, &IPersistentObjectInterface::getGUID).first;
    directory_ = toUtf8(read(model_, &IModelInterface::getDirectory));
    enrol(PersistentObject(model_), "");
  }

  std::string text() {
    for (const Described& each : objects_) describe(each);
    for (const auto& [kind, label] : {std::pair{IdKind::Node, "nodes"}, std::pair{IdKind::Element, "elements"}}) {
      out_ << "global " << label << ": ";
      // Each kind of ID has its own try block, so unreadable nodes still leave the elements
      // listed.
      try {
        const auto ids = read(model_, &IGlobalIdsInterface::getGlobalIds, kind);
        out_ << rangesOf({ids.begin(), ids.end()}) << '\n';
      } catch (const Unreadable& failure) {
        out_ << failed(failure) << '\n';
      }
    }
    return out_.str();
  }

 private:
  struct Described {
    PersistentObject object;
    std::string path;
    std::size_t depth;
  };

  /// Gives every object of the tree its path; the same name among siblings is told apart by its count.
  void enrol(const PersistentObject& object, const std::string& path, std::size_t depth = 0) {
    // Entered before its children, so `objects_` lists parents first and siblings in order, which
    // the indented output relies on.
    objects_.push_back({object, path, depth});
    try {
      paths_[read(object, &IPersistentObjectInterface::getKey)] = path.empty() ? "(model)" : path;
      std::map<std::string, int> seen;
      for (const PersistentObject& child : read(object, &IPersistentObjectInterface::getChildren)) {
        std::string name = toUtf8(read(child, &IPersistentObjectInterface::getName));
        if (name.empty()) name = "(unnamed)";
        // The count is kept under the plain name and the suffix added afterwards: three children
        // named Bolt become "Bolt", "Bolt[2]" and "Bolt[3]".
        if (const int earlier = seen[name]++; earlier > 0) name += "[" + std::to_string(earlier + 1) + "]";
        enrol(child, path.empty() ? name : path + "/" + name, depth + 1);
      }
    } catch (const Unreadable& failure) {
      // The null object marks a line that is only a message, such as "Frame/(children (unreadable:
      // 4711))". A failure to read a child's name also ends up here and leaves out the siblings
      // after it, while failures deeper down are caught in their own call.
      objects_.push_back({nullptr, path + "/(children " + failed(failure) + ")", depth + 1});
    }
  }

  /// The path of an object of the tree, or what else it is.
  std::string pathOf(const PersistentObject& object) const {
    if (!object) return "(none)";
    try {
      // Looked up by key, so it does not matter through which reference the object was reached.
      const auto found = paths_.find(read(object, &IPersistentObjectInterface::getKey));
      if (found != paths_.end()) return found->second;
      return "(outside the tree: " + toUtf8(read(object, &IPersistentObjectInterface::getName)) + ")";
    } catch (const Unreadable& failure) {
      return failure.code == kObjectDeleted ? "(deleted)" : failed(failure);
    }
  }

  // A search that finds nothing is told apart by the first word of the GUID: if it equals that of
  // the model's own GUID, the object counts as deleted, otherwise as belonging to another model.
  std::string pathOf(const GUIDDATA& guid) const {
    if (guid == GUIDDATA{}) return "(no GUID)";
    try {
      const PersistentObject found = read(model_, &IModelInterface::findObject, guid);
      return found ? pathOf(found) : guid.first == guidPrefix_ ? "(deleted)" : "(GUID of another model)";
    } catch (const Unreadable& failure) {
      return failed(failure);
    }
  }

  // Takes sequences of objects as well as of GUIDs, since the element type picks the `pathOf`. An
  // empty sequence gives "[]".
  template <class Objects>
  std::string pathsOf(const Objects& objects) const {
    std::string text;
    for (const auto& each : objects) text.append(text.empty() ? "" : ", ").append(pathOf(each));
    return "[" + text + "]";
  }

  /// GUIDs are stored as pairs of words, and texts may name the model's directory; neither is the same in two models.
  std::string textOf(const KVXAny_24_8& value) const {
    // The order of the branches matters: vectors of 64-bit words must be caught before the general
    // branch for containers, or GUIDs would be printed as plain numbers.
    return std::visit(
        [&](const auto& held) -> std::string {
          using Held = std::decay_t<decltype(held)>;
          std::ostringstream text;
          if constexpr (std::is_same_v<Held, std::monostate>) {
            text << "(none)";
          } else if constexpr (std::is_same_v<Held, UnicodeString>) {
            std::string plain = toUtf8(held);
            // The test for an empty directory keeps the loop finite, as an empty text is found at
            // position 0 every time.
            for (std::size_t at; !directory_.empty() && (at = plain.find(directory_)) != std::string::npos;)
              plain.replace(at, directory_.size(), "(model directory)");
            text << '"' << plain << '"';
          } else if constexpr (std::is_same_v<Held, Util::Units::FloatValue>) {
            text << held.value << " (unit " << held.unit << ")";
          } else if constexpr (std::is_same_v<Held, std::vector<std::uint64_t>>) {
            text << '[';
            for (std::size_t i = 0; i < held.size(); ++i) {
              text << (i > 0 ? " " : "");
              // If the prefix is 40, the words 12 40 7 become 12 and the path of the GUID {40, 7}.
              // The extra `++i` skips the second word of the pair, and a prefix in last place has
              // no partner and stays a number.
              if (held[i] == guidPrefix_ && i + 1 < held.size()) {
                text << pathOf(GUIDDATA{held[i], held[i + 1]});
                ++i;
              } else {
                text << held[i];
              }
            }
            text << ']';
          } else if constexpr (requires { held.begin(); }) {
            text << '[';
            // The first element is known by its address, which spares a counter and needs elements
            // that lie in one block.
            for (const auto& each : held) text << (&each == held.data() ? "" : " ") << each;
            text << ']';
          } else {
            text << std::boolalpha << held;
          }
          return text.str();
        },
        value);
  }

  void describe(const Described& each) {
    const PersistentObject& object = each.object;
    const std::string indent(2 * each.depth, ' ');
    out_ << indent << (each.path.empty() ? "(model)" : each.path);
    // Only the placeholders from `enrol` have no object; their path already says everything.
    if (!object) {
      out_ << '\n';
      return;
    }
    try {
      out_ << "  " << toUtf8(read(object, &IPersistentObjectInterface::getTypeName));
      if (const UnicodeString className = read(object, &IPersistentObjectInterface::getClassName); !className.isEmpty())
        out_ << " " << toUtf8(className);
      // The flag that marks a new object as in use is read by nothing, and setting it is left unexamined.
      for (const auto& [flag, label] :
           {std::pair{PersistentFlag::InTrashBin, "IN THE TRASH BIN"},
            std::pair{PersistentFlag::WorkingSet, "working set"}, std::pair{PersistentFlag::Imported, "imported"}})
        if (read(object, &IPersistentObjectInterface::getFlag, flag)) out_ << ", " << label;
      out_ << '\n';
      describeContents(object, indent + "  | ");
    } catch (const Unreadable& failure) {
      // What was written before the failure stays. A failure in the heading ends that line, and
      // one in the contents gets a line of its own.
      out_ << ' ' << failed(failure) << '\n';
    }
  }

  void describeContents(const PersistentObject& object, const std::string& indent) {
    // Both texts are complete before anything is written, so a failing read never leaves half a
    // line.
    const auto line = [&](const std::string& label, const std::string& value) {
      out_ << indent << label << ": " << value << '\n';
    };
    // The tests are independent rather than alternatives, so an object with several of these
    // interfaces gets the lines of each.
    if (implements<IInstanceInterface>(object)) {
      line("master", pathOf(read(object, &IInstanceInterface::getDirectMaster)));
      line("owner", pathOf(read(object, &IInstanceInterface::getOwningAssembly)));
    }
    if (implements<ICoordSystemInterface>(object)) {
      const Point3 origin = read(object, &ICoordSystemInterface::getOrigin);
      const Matrix3 matrix = read(object, &ICoordSystemInterface::getMatrix);
      line("placement",
           textOf(std::vector(origin.begin(), origin.end())) + " " + textOf(std::vector(matrix.begin(), matrix.end())));
    }
    if (implements<IAssemblyRepInterface>(object)) {
      IInstanceSequence instances;
      IRepresentationSequence representations;
      // `getEntries` fills two parallel sequences: the representation at index i belongs to the
      // instance at index i.
      check(borrow<IAssemblyRepInterface>(object).getEntries(instances, representations));
      for (std::size_t i = 0; i < instances.size(); ++i)
        line("entry", pathOf(instances[i]) + " -> " + pathOf(representations[i]));
    }
    if (implements<IMeshInterface>(object))
      for (const auto& [kind, label] : {std::pair{IdKind::Node, "nodes"}, std::pair{IdKind::Element, "elements"}}) {
        const KVXUInt64Sequence ids = read(object, &IMeshInterface::getIds, kind);
        line(label, rangesOf({ids.begin(), ids.end()}));
      }
    if (implements<IBlobInterface>(object)) {
      const BlobDescription blob = read(object, &IBlobInterface::getDescription);
      line("blob", textOf(blob.text1) + " from " + textOf(blob.text2) + ", " + std::to_string(blob.number1) +
                       " bytes, held " + std::to_string(blob.number2) + " times");
    }
    if (implements<IDynamicPersistentObjectInterface>(object)) {
      for (const UnicodeString& name : read(object, &IDynamicPersistentObjectInterface::getAttributeNames)) {
        const AttributeDescriptor attribute = read(object, &IPersistentObjectInterface::getAttributeDescriptor, name);
        const KVXAny_24_8 value = read(object, &IDynamicPersistentObjectInterface::getValue, attribute);
        // Targets take precedence over the value, so references appear as paths. An attribute with
        // neither value nor targets shows "[]".
        const auto targets = read(object, &IDynamicPersistentObjectInterface::getReferences, attribute);
        line(toUtf8(name),
             std::holds_alternative<std::monostate>(value) || !targets.empty() ? pathsOf(targets) : textOf(value));
      }
      std::string flags;
      // The counter is an `int` because a `std::uint8_t` would wrap from 255 to 0 and never reach
      // 256.
      for (int number = 0; number < 256; ++number)
        if (read(object, &IDynamicPersistentObjectInterface::getAttributeFlag, static_cast<std::uint8_t>(number)))
          flags.append(flags.empty() ? "" : " ").append(std::to_string(number));
      if (!flags.empty()) line("attribute flags", flags);
    }
    if (const auto referrers = read(object, &IPersistentObjectInterface::getReferrers); !referrers.empty())
      line("referrers", pathsOf(referrers));
    describeWrapper(object, line);
  }

  /// What the object layer keeps beside the persistent object, once it has wrapped it.
  template <class Line>
  void describeWrapper(const PersistentObject& object, const Line& line) const {
    // Uses only a proxy that is already there, so that describing an object does not wrap it.
    KVXIServiceInterface* proxy = object->getProxy();
    if (!proxy) return;
    const auto wrapper = optionalCast<IDMOObjectInterface>(KVXIService(proxy));
    if (!wrapper) return;
    // The wrapper reports failures as `KVXException_24`, which the callers do not catch; without
    // this block one broken wrapper would end the whole description.
    try {
      // An up-to-date wrapper gets no line, and any state other than `Stale` is shown as broken.
      if (const DMOObjectState state = wrapper->getState(); state != DMOObjectState::UpToDate)
        line("state", state == DMOObjectState::Stale ? "stale" : "broken");
      if (const GUIDSequence downstream = wrapper->getDownstreamGUIDs(); !downstream.empty())
        line("downstream", pathsOf(downstream));
    } catch (const KVXException_24& error) {
      line("wrapper", std::string("(unreadable: ") + error.what() + ")");
    }
  }

  PersistentModel model_;
  // First word of the model's own GUID, by which `textOf` and `pathOf` recognise GUIDs of this
  // model.
  std::uint64_t guidPrefix_ = 0;
  std::string directory_;
  // From an object's key to its path; complete once the constructor has returned and only read
  // after that.
  std::map<std::uint64_t, std::string> paths_;
  std::vector<Described> objects_;
  std::ostringstream out_;
};

}  // namespace

std::string snapshotOf(const ModelPtr& model) { return Describer(model).text(); }

}  // namespace KVX::DMO
