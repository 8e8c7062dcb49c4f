#pragma once

namespace KVX::PersistenceFW::Memory {

template <class Item>
struct Links {
  Item* previous = nullptr;
  Item* next = nullptr;
};

/// An ordered list that runs through its items' own `Links`, so it adds and removes in constant time. It owns nothing.
/// The list itself holds only its first item, whose `previous` is the last one, so that an empty list costs one
/// pointer.
template <class Item, Links<Item> Item::*Member>
class IntrusiveList {
 public:
  struct Iterator {
    Item& operator*() const { return *item; }
    void operator++() { item = (item->*Member).next; }
    bool operator==(const Iterator&) const = default;

    Item* item;
  };

  Iterator begin() const { return {first_}; }
  Iterator end() const { return {nullptr}; }
  bool empty() const { return first_ == nullptr; }
  Item* first() const { return first_; }

  void append(Item& item) { insertBefore(item, nullptr); }

  /// Puts `item` before `next`, which is in the list, or at the end for null.
  void insertBefore(Item& item, Item* next) {
    if (!first_) {
      item.*Member = {&item, nullptr};
      first_ = &item;
      return;
    }
    if (!next) {
      Item* last = linksOf(first_).previous;
      item.*Member = {last, nullptr};
      linksOf(last).next = &item;
      linksOf(first_).previous = &item;
      return;
    }
    Item* previous = linksOf(next).previous;
    item.*Member = {previous, next};
    linksOf(next).previous = &item;
    if (next == first_) {
      first_ = &item;
    } else {
      linksOf(previous).next = &item;
    }
  }

  void remove(Item& item) {
    const auto [previous, next] = item.*Member;
    if (&item == first_) {
      first_ = next;
    } else {
      linksOf(previous).next = next;
    }
    if (next) {
      linksOf(next).previous = previous;
    } else if (first_) {
      linksOf(first_).previous = previous;
    }
  }

 private:
  static Links<Item>& linksOf(Item* item) { return item->*Member; }

  Item* first_ = nullptr;
};

}  // namespace KVX::PersistenceFW::Memory
