// Writes proto3 text for the signalling messages, rebuilt from the runtime
// descriptors of the pinned @livekit/protocol package, so the C++ client is
// generated from the same field numbers the test server speaks.
// Usage: node emit_proto.mjs <output.proto>
import { writeFileSync } from 'node:fs';
import * as protocol from '@livekit/protocol';

const scalarNames = {
  1: 'double', 2: 'float', 3: 'int64', 4: 'uint64', 5: 'int32', 6: 'fixed64', 7: 'fixed32',
  8: 'bool', 9: 'string', 12: 'bytes', 13: 'uint32', 15: 'sfixed32', 16: 'sfixed64',
  17: 'sint32', 18: 'sint64',
};
const roots = [protocol.SignalRequest, protocol.SignalResponse, protocol.DataPacket];
const messages = new Map();
const enums = new Map();

const imports = new Set();
function visit(type) {
  if (type.typeName.startsWith('google.protobuf.')) {
    const file = type.typeName.slice('google.protobuf.'.length).replace(/([a-z])([A-Z])/g, '$1_$2');
    imports.add(`google/protobuf/${file.toLowerCase()}.proto`);
    return;
  }
  if (messages.has(type.typeName)) return;
  messages.set(type.typeName, type);
  for (const field of type.fields.list()) {
    const value = field.kind === 'map' ? field.V : field;
    if (value.kind === 'message') visit(value.T);
    if (value.kind === 'enum') enums.set(value.T.typeName, value.T);
  }
}
roots.forEach(visit);
// A type nested in a message that nothing else reaches needs that message too.
for (let grown = true; grown;) {
  grown = false;
  for (const name of [...messages.keys(), ...enums.keys()]) {
    const parent = name.slice(0, name.lastIndexOf('.'));
    if (parent === 'livekit' || messages.has(parent)) continue;
    const type = protocol[parent.replace(/^livekit\./, '').replaceAll('.', '_')];
    if (!type?.fields) throw new Error(`no message ${parent} for ${name}`);
    visit(type);
    grown = true;
  }
}

const local = (name) => name.replace(/^livekit\./, '');
// Types nest under the message whose name is their prefix, as in the original.
function parentOf(name) {
  const cut = name.lastIndexOf('.');
  const parent = name.slice(0, cut);
  return messages.has(parent) ? parent : null;
}
function typeRef(field) {
  switch (field.kind) {
    case 'scalar': return scalarNames[field.T];
    case 'enum':
    case 'message': return '.' + field.T.typeName;
    default: throw new Error(`unsupported kind ${field.kind}`);
  }
}
function emitEnum(type, indent) {
  const lines = [`${indent}enum ${local(type.typeName).split('.').pop()} {`];
  for (const value of type.values) lines.push(`${indent}  ${value.name} = ${value.no};`);
  lines.push(`${indent}}`);
  return lines;
}
function emitMessage(type, indent) {
  const lines = [`${indent}message ${local(type.typeName).split('.').pop()} {`];
  const inner = indent + '  ';
  for (const [name, nested] of messages) if (parentOf(name) === type.typeName) lines.push(...emitMessage(nested, inner));
  for (const [name, nested] of enums) if (parentOf(name) === type.typeName) lines.push(...emitEnum(nested, inner));
  const oneofs = new Map();
  for (const field of type.fields.list()) {
    let text;
    if (field.kind === 'map') {
      text = `map<${scalarNames[field.K]}, ${typeRef(field.V)}> ${field.name} = ${field.no};`;
    } else {
      const label = field.repeated ? 'repeated ' : field.opt ? 'optional ' : '';
      text = `${label}${typeRef(field)} ${field.name} = ${field.no};`;
    }
    if (field.oneof) {
      if (!oneofs.has(field.oneof.name)) oneofs.set(field.oneof.name, []);
      oneofs.get(field.oneof.name).push(text);
    } else {
      lines.push(inner + text);
    }
  }
  for (const [name, fields] of oneofs) {
    lines.push(`${inner}oneof ${name} {`, ...fields.map((f) => `${inner}  ${f}`), `${inner}}`);
  }
  lines.push(`${indent}}`);
  return lines;
}

const out = ['// Generated at build time; do not edit.', 'syntax = "proto3";', 'package livekit;',
  ...[...imports].map((file) => `import "${file}";`), ''];
for (const [name, type] of enums) if (!parentOf(name)) out.push(...emitEnum(type, ''));
for (const [name, type] of messages) if (!parentOf(name)) out.push(...emitMessage(type, ''));
writeFileSync(process.argv[2], out.join('\n') + '\n');
