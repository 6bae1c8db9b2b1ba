// Calls into the program (mirdanox.js) that give back what they take. The program sleeps in its
// waits between keys (Asyncify); a call made then through Emscripten's own ccall takes its
// strings from the program's stack and keeps them until the sleep ends, which it never does, and
// answers with a promise instead of the value: some 65,000 keys filled the stack and every call
// after failed. These calls put their strings on the heap, free them after the call, and answer
// at once; the page installs them as Module.ccall, for every script that calls the program.
'use strict';

window.mirdanoxCall = (module, name, returnType, argTypes, args) => {
  const encoder = new TextEncoder();
  const taken = [];
  try {
    const values = (args || []).map((value, index) => {
      if (argTypes[index] !== 'string' || value === null || value === undefined) return value;
      const bytes = encoder.encode(String(value));
      const address = module._malloc(bytes.length + 1);
      if (!address) throw new RangeError('the program has no memory for a string of ' + bytes.length + ' bytes');
      taken.push(address);
      module.HEAPU8.set(bytes, address);
      module.HEAPU8[address + bytes.length] = 0;
      return address;
    });
    const result = module['_' + name](...values);
    if (returnType === 'string') {
      const heap = module.HEAPU8;
      let end = result;
      while (heap[end] !== 0) ++end;
      return result ? new TextDecoder().decode(heap.subarray(result, end)) : '';
    }
    if (returnType === 'boolean') return Boolean(result);
    return returnType === null ? undefined : result;
  } finally {
    for (const address of taken) module._free(address);
  }
};
