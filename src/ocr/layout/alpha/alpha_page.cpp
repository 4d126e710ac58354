#include "ocr/layout/alpha/alpha_page.h"

#include <algorithm>
#include <cmath>

#include "ocr/core/language_profile.h"

namespace pg::ocr::layout {
namespace {

constexpr double kPi = 3.14159265;

// The order in which equal keys come out decides which candidate a line meets first, so this is not std::sort.
template <typename Item, typename Key, typename KeepOrder>
void quicksort(std::vector<Item>& items, int first, int last, Key key, KeepOrder keep_order) {
    while (first < last) {
        const int pivot = (key(items[first]) + key(items[last])) / 2;
        int front = first;
        int back = last;
        for (;; ++front, --back) {
            while (key(items[front]) < pivot) ++front;
            while (key(items[back]) > pivot) --back;
            if (front >= back) break;
            if (!keep_order(items[front], items[back])) std::swap(items[front], items[back]);
        }
        if (front == back) {
            ++front;
            --back;
        }
        quicksort(items, first, back, key, keep_order);
        first = front;
    }
}

}  // namespace

void sort_by_left(std::vector<AlphaComponent*>& components) {
    // Components whose left edges already rise strictly are left as they are, as the sort would leave them: each
    // partition stops from the front at the first edge at or right of the pivot, and from the back at the last one at
    // or left of it, which is the same component or the one before it, so no two are ever swapped.
    const auto falls_back = [](const AlphaComponent* one, const AlphaComponent* next) {
        return one->box.left >= next->box.left;
    };
    if (std::ranges::adjacent_find(components, falls_back) == components.end()) return;
    quicksort(
        components, 0, static_cast<int>(components.size()) - 1, [](const AlphaComponent* c) { return c->box.left; },
        [](const AlphaComponent*, const AlphaComponent*) { return false; });
}

int angle_of(int dy, int dx) {
    return dy == 0 ? 0 : static_cast<int>(std::atan2(dy, dx) * 180 / kPi);
}

double radians(int degrees) {
    return degrees * kPi / 180;
}

AlphaComponent& AlphaLine::rightmost() const {
    return **std::ranges::max_element(members, {}, [](const AlphaComponent* member) { return member->box.right; });
}

void AlphaLine::take_members_of(AlphaLine& other) {
    for (AlphaComponent* member : other.members) {
        member->line = this;
        members.push_back(member);
    }
    other.members = {};
}

void AlphaLine::resort() {
    sort_by_left(members);
}

std::vector<AlphaLine*> AlphaLines::all() const {
    std::vector<AlphaLine*> lines;
    for (AlphaLine* line = first_; line; line = line->next) lines.push_back(line);
    return lines;
}

void AlphaLines::link(AlphaLine& line, AlphaLine* prev, AlphaLine* next) {
    line.prev = prev;
    line.next = next;
    (prev ? prev->next : first_) = &line;
    (next ? next->prev : last_) = &line;
    ++count_;
}

AlphaLine& AlphaLines::append(AlphaComponent& seed) {
    AlphaLine& line = store_.emplace_back(AlphaLine{.box = seed.box, .members = {&seed}, .coreHeight = seed.height()});
    seed.line = &line;
    link(line, last_, nullptr);
    return line;
}

void AlphaLines::remove(AlphaLine& line) {
    (line.prev ? line.prev->next : first_) = line.next;
    (line.next ? line.next->prev : last_) = line.prev;
    --count_;
}

void AlphaLines::move_before(AlphaLine& line, AlphaLine& place) {
    remove(line);
    link(line, place.prev, &place);
}

void AlphaLines::sortLinesByTop() {
    std::vector<AlphaLine*> lines = all();
    quicksort(
        lines, 0, count_ - 1, [](const AlphaLine* line) { return line->box.top; },
        [](const AlphaLine* a, const AlphaLine* b) { return a->box.top == b->box.top && a->box.left < b->box.left; });
    first_ = last_ = nullptr;
    count_ = 0;
    for (AlphaLine* line : lines) link(*line, last_, nullptr);
}

bool AlphaPage::marks_stand_apart() const {
    return profile_of(language).marks_apart;
}

bool AlphaPage::is_joined_script() const {
    return profile_of(language).joined_letters;
}

}  // namespace pg::ocr::layout
