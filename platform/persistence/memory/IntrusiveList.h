#pragma once

namespace KVX::PersistenceFW::Memory {

template <class Item>
struct Links {
  Item* previous = nullptr;
  Item* next = nullptr;
};

/// An ordered list that runs through its items' own `Links`, so it adds and removes in constant time. It owns nothing.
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

  void append(Item& item) {
    item.*Member = {last_, nullptr};
    (last_ ? (last_->*Member).next : first_) = &item;
    last_ = &item;
  }

  void remove(Item& item) {
    const auto [previous, next] = item.*Member;
    (previous ? (previous->*Member).next : first_) = next;
    (next ? (next->*Member).previous : last_) = previous;
  }

 private:
  Item* first_ = nullptr;
  Item* last_ = nullptr;
};

}  // namespace KVX::PersistenceFW::Memory
