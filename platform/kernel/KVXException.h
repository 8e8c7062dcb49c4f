// The exception family. Catch `KVXException_24` to catch them all:
//
//   try { assembly->removeAssemblyRep(rep); } catch (const KVXException_24& error) { std::cerr << error.what(); }
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "KVXResult.h"
#include "KVXTypeCode.h"

namespace KVX {

/// The context under which the framework and its components raise.
inline constexpr const char* kExceptionContext = "KVXException";

/// Keeps the library in which an address lies loaded while a hold on it lives: the host unloads a library only when
/// no hold lies in it. Every exception object of a component's classes takes one as it is made and lets go of it as it
/// is destroyed, so that it can be read, copied and destroyed on any thread after the host that raised it has gone.
/// The kernel keeps the holds, so that the exception objects are laid out as their classes say.
class KVX_KERNEL_API KVXLibraryHold {
 public:
  static void take(const void* address);
  /// Undoes one `take` at the same address.
  static void letGo(const void* address);

  /// Whether the calling thread may unload the library in which `liesIn` finds an address: no hold lies in it, and
  /// none has been let go of on another thread, which may still be returning into the library. If so, forgets the
  /// holds that were let go of in it, so that the library loaded afresh starts with none.
  static bool mayUnload(const std::function<bool(const void* address)>& liesIn);
};

class KVX_KERNEL_API KVXException_24 {
 public:
  using Creator = KVXException_24* (*)();

  virtual ~KVXException_24();
  virtual std::string what() const;
  virtual KVXTypeCode_24_8 getTypeCode() const = 0;
  /// Throws a copy as its own class. An exception made on the heap is deleted first.
  [[noreturn]] virtual void throwit(const std::string& context) = 0;
  /// Writes the text to the standard error stream, after `indent` blanks.
  virtual KVXResult_24_8 log(bool withContext, std::int32_t indent) const;
  /// A copy on the heap, which the caller deletes or throws.
  virtual KVXException_24* clone() const = 0;

  const std::string& getText() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  /// The context under which the exception was thrown.
  const std::string& getContext() const { return context_; }
  /// False for an exception that was only made or cloned.
  bool wasThrown() const { return thrown_; }

  /// Registrations are counted: a name stays until each one has been undone.
  static void registerCreator(const std::string& name, Creator creator);
  static void unregisterCreator(const std::string& name, Creator creator);
  static std::size_t countCreators(const std::string& name);
  /// A new exception of the class registered under `name`, or null.
  static KVXException_24* createByName(const std::string& name);

 protected:
  explicit KVXException_24(bool onHeap) : onHeap_(onHeap) {}
  /// A copy does not count as made on the heap; `cloneOf` says so where it is.
  KVXException_24(const KVXException_24& other);
  KVXException_24& operator=(const KVXException_24&) = delete;

  virtual void copyData(const KVXException_24& source);
  KVXResult_24_8 applyErrorPolicy(const std::string& context);
  void setThrow() { thrown_ = true; }

  /// The body of every class's `throwit`.
  template <class Exception>
  [[noreturn]] static void throwCopyOf(Exception& exception, const std::string& context) {
    KVXException_24& base = exception;
    const std::unique_ptr<KVXException_24> owner(base.onHeap_ ? &base : nullptr);
    ignore(base.applyErrorPolicy(context));
    base.setThrow();
    throw Exception(exception);
  }

  /// The body of every class's `clone`.
  template <class Exception>
  static KVXException_24* cloneOf(const Exception& exception) {
    std::unique_ptr<KVXException_24> copy = std::make_unique<Exception>(exception);
    copy->onHeap_ = true;
    copy->thrown_ = false;
    copy->copyData(exception);
    return copy.release();
  }

 private:
  std::string text_;
  std::string context_;
  bool onHeap_ = false;
  bool thrown_ = false;
};

/// A request was refused.
class KVX_KERNEL_API KVXUserException_24 : public KVXException_24 {
 public:
  explicit KVXUserException_24(bool onHeap) : KVXException_24(onHeap) {}

  KVXTypeCode_24_8 getTypeCode() const override;
  [[noreturn]] void throwit(const std::string& context) override;
  KVXException_24* clone() const override;
};

/// The framework could not do what it was asked.
class KVX_KERNEL_API KVXSystemException_24 : public KVXException_24 {
 public:
  KVXSystemException_24(std::int32_t code, std::string text, bool onHeap);

  std::int32_t getCode() const { return code_; }

  KVXTypeCode_24_8 getTypeCode() const override;
  [[noreturn]] void throwit(const std::string& context) override;
  KVXException_24* clone() const override;

 private:
  std::int32_t code_;
};

[[noreturn]] KVX_KERNEL_API void raiseUserException(std::string text);
[[noreturn]] KVX_KERNEL_API void raiseSystemException(std::int32_t code, std::string text);

}  // namespace KVX
