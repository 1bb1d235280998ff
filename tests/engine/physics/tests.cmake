vt_test(test_physics engine/physics vt_physics vt_automation)
