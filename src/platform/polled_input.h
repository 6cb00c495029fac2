// The input queries of a platform whose window input arrives as events:
// every query first takes in what is pending, then reads the input state.
#pragma once

#include "platform/input_state.h"
#include "platform/platform.h"

namespace plat {

class PolledInput : public Platform {
 public:
  int MouseX() override {
    Pump();
    return input_.mouse_x;
  }
  int MouseY() override {
    Pump();
    return input_.mouse_y;
  }
  int MouseHit1() override {
    Pump();
    return input_.TakeHits();
  }
  int GetKey() override {
    Pump();
    return input_.TakeKey();
  }
  bool KeyDown(int key) override {
    Pump();
    return input_.held.count(key) > 0;
  }
  bool AppTerminate() override {
    Pump();
    return input_.TakeClose();
  }
  void FlushMouse() override {
    Pump();
    input_.FlushMouse();
  }

 protected:
  // Takes every pending window event into input_.
  virtual void Pump() = 0;

  InputState input_;
};

}  // namespace plat
