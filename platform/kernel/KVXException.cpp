#include "KVXException.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <thread>

#include "ProcessWide.h"

namespace KVX {
namespace {

using Creators = ProcessWide<std::multimap<std::string, KVXException_24::Creator>>;

/// The holds at one address. The record stays when the last has gone, for `mayUnload` to ask where they went.
struct HoldsAt {
  std::size_t living = 0;
  /// The thread that let go of a hold here first, and whether another thread let go of one here too.
  std::thread::id letGoOn;
  bool letGoOnOthers = false;
};
using Holds = ProcessWide<std::map<const void*, HoldsAt>>;

}  // namespace

void KVXLibraryHold::take(const void* address) { ++(*Holds())[address].living; }

void KVXLibraryHold::letGo(const void* address) {
  const Holds holds;
  HoldsAt& here = holds->at(address);
  --here.living;
  if (here.letGoOn == std::thread::id())
    here.letGoOn = std::this_thread::get_id();
  else if (here.letGoOn != std::this_thread::get_id())
    here.letGoOnOthers = true;
}

bool KVXLibraryHold::mayUnload(const std::function<bool(const void* address)>& liesIn) {
  const Holds holds;
  const auto inLibrary = [&](const auto& entry) { return liesIn(entry.first); };
  const auto busy = [](const auto& entry) {
    const HoldsAt& here = entry.second;
    return here.living > 0 || here.letGoOnOthers ||
           (here.letGoOn != std::thread::id() && here.letGoOn != std::this_thread::get_id());
  };
  if (std::ranges::any_of(*holds, [&](const auto& entry) { return inLibrary(entry) && busy(entry); })) return false;
  std::erase_if(*holds, inLibrary);
  return true;
}

KVXException_24::KVXException_24(const KVXException_24& other)
    : text_(other.text_), context_(other.context_), thrown_(other.thrown_) {}

KVXException_24::~KVXException_24() = default;

std::string KVXException_24::what() const { return text_; }

KVXResult_24_8 KVXException_24::log(bool withContext, std::int32_t indent) const {
  std::cerr << std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ');
  if (withContext) std::cerr << context_ << ": ";
  std::cerr << text_ << '\n';
  return {};
}

void KVXException_24::copyData(const KVXException_24& source) {
  text_ = source.text_;
  context_ = source.context_;
}

KVXResult_24_8 KVXException_24::applyErrorPolicy(const std::string& context) {
  context_ = context;
  return {};
}

void KVXException_24::registerCreator(const std::string& name, Creator creator) { Creators()->emplace(name, creator); }

void KVXException_24::unregisterCreator(const std::string& name, Creator creator) {
  const Creators creators;
  const auto [first, last] = creators->equal_range(name);
  const auto match = std::find_if(first, last, [&](const auto& entry) { return entry.second == creator; });
  if (match != last) creators->erase(match);
}

std::size_t KVXException_24::countCreators(const std::string& name) { return Creators()->count(name); }

KVXException_24* KVXException_24::createByName(const std::string& name) {
  const Creators creators;
  const auto match = creators->find(name);
  return match == creators->end() ? nullptr : match->second();
}

KVXTypeCode_24_8 KVXUserException_24::getTypeCode() const {
  return getCachedTypeCode_24_8("KVX.KVXUserException", false);
}
void KVXUserException_24::throwit(const std::string& context) { throwCopyOf(*this, context); }
KVXException_24* KVXUserException_24::clone() const { return cloneOf(*this); }

KVXSystemException_24::KVXSystemException_24(std::int32_t code, std::string text, bool onHeap)
    : KVXException_24(onHeap), code_(code) {
  setText(std::move(text));
}

KVXTypeCode_24_8 KVXSystemException_24::getTypeCode() const {
  return getCachedTypeCode_24_8("KVX.KVXSystemException", false);
}
void KVXSystemException_24::throwit(const std::string& context) { throwCopyOf(*this, context); }
KVXException_24* KVXSystemException_24::clone() const { return cloneOf(*this); }

void raiseUserException(std::string text) {
  KVXUserException_24 exception(false);
  exception.setText(std::move(text));
  exception.throwit(kExceptionContext);
}

void raiseSystemException(std::int32_t code, std::string text) {
  KVXSystemException_24 exception(code, std::move(text), false);
  exception.throwit(kExceptionContext);
}

}  // namespace KVX
