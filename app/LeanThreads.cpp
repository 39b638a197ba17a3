// The few POSIX thread calls the C++ runtime makes (the unwinder's one-time set-up and its
// lock, the exception pool's lock, thread-local exception state, guarded statics), on the
// system's own primitives. The library's winpthread, which the -posix thread model otherwise
// links whole, is 32 KB of kuvella.exe; these are a few hundred bytes. Were one call the
// runtime makes left out, winpthread's file of it would be linked too and the link would fail
// on the duplicates, so none goes missing unnoticed. Only kuvella.exe links this file: the
// tests keep winpthread, which GoogleTest's threads need in full.
#include <windows.h>
#include <pthread.h>

namespace {

// A lock made when first used: a static initializer (a negative number) or 0 stands for one
// not made yet. A critical section may be entered again by the thread that holds it, as the
// runtime's recursive locks need.
CRITICAL_SECTION* LockOf(pthread_mutex_t* m) {
  const intptr_t now = *m;
  if (now > 0) return reinterpret_cast<CRITICAL_SECTION*>(now);
  auto* made =
      static_cast<CRITICAL_SECTION*>(HeapAlloc(GetProcessHeap(), 0, sizeof(CRITICAL_SECTION)));
  if (!made) RaiseException(STATUS_NO_MEMORY, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  InitializeCriticalSection(made);
  void* const before = reinterpret_cast<void*>(now);
  if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(m), made, before) == before) {
    return made;
  }
  // Another thread made it first.
  DeleteCriticalSection(made);
  HeapFree(GetProcessHeap(), 0, made);
  return reinterpret_cast<CRITICAL_SECTION*>(*m);
}

// A condition variable is the pointer's own room; its static initializer (-1) becomes 0.
CONDITION_VARIABLE* ConditionOf(pthread_cond_t* c) {
  if (const intptr_t now = *c; now < 0) {
    InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(c), nullptr,
                                      reinterpret_cast<void*>(now));
  }
  return reinterpret_cast<CONDITION_VARIABLE*>(c);
}

}  // namespace

extern "C" {

int pthread_once(pthread_once_t* once, void (*func)(void)) {
  // 0: not run; 1: running; 2: done. A second caller waits for the first to finish.
  if (InterlockedCompareExchange(once, 1, 0) == 0) {
    func();
    InterlockedExchange(once, 2);
    return 0;
  }
  while (InterlockedCompareExchange(once, 2, 2) != 2) Sleep(0);
  return 0;
}

int pthread_mutex_init(pthread_mutex_t* m, const pthread_mutexattr_t*) {
  *m = PTHREAD_MUTEX_INITIALIZER;
  return 0;
}

int pthread_mutex_destroy(pthread_mutex_t* m) {
  if (*m > 0) {
    auto* lock = reinterpret_cast<CRITICAL_SECTION*>(*m);
    DeleteCriticalSection(lock);
    HeapFree(GetProcessHeap(), 0, lock);
  }
  *m = PTHREAD_MUTEX_INITIALIZER;
  return 0;
}

int pthread_mutex_lock(pthread_mutex_t* m) {
  EnterCriticalSection(LockOf(m));
  return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* m) {
  LeaveCriticalSection(LockOf(m));
  return 0;
}

int pthread_cond_broadcast(pthread_cond_t* c) {
  WakeAllConditionVariable(ConditionOf(c));
  return 0;
}

int pthread_cond_wait(pthread_cond_t* c, pthread_mutex_t* m) {
  SleepConditionVariableCS(ConditionOf(c), LockOf(m), INFINITE);
  return 0;
}

// A thread's values, without destructors: Kuvella's own code runs on one thread, which lives
// as long as the process.
int pthread_key_create(pthread_key_t* key, void (*)(void*)) {
  const DWORD index = TlsAlloc();
  if (index == TLS_OUT_OF_INDEXES) return EAGAIN;
  *key = index;
  return 0;
}

void* pthread_getspecific(pthread_key_t key) {
  // TlsGetValue sets the last error; the runtime's callers must not see it changed.
  const DWORD error = GetLastError();
  void* value = TlsGetValue(key);
  SetLastError(error);
  return value;
}

int pthread_setspecific(pthread_key_t key, const void* value) {
  return TlsSetValue(key, const_cast<void*>(value)) ? 0 : EINVAL;
}

}  // extern "C"
