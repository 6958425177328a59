#pragma once

namespace engine {
class Object;
}

namespace lumevard {

// A scrolled list of rows, as what fills it and answers taps on its rows sees it.
class ScrolledRows {
 public:
  virtual ~ScrolledRows() = default;

  // The object the rows hang under, in order; none before the list has one.
  virtual engine::Object* Rows() const = 0;
  // Whether the touch now ending is a tap on a row rather than the end of a drag.
  virtual bool CheckClickable() const = 0;
};

}  // namespace lumevard
