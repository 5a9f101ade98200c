// Calls the local backend with @grpc/grpc-js over our .proto files: code we did
// not write agrees with our schema and server. Usage: node peer.mjs <addresses-json>
import grpc from '@grpc/grpc-js';
import protoLoader from '@grpc/proto-loader';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const protoRoot = path.resolve(here, '../../../proto');
const addresses = JSON.parse(process.argv[2]);
const definition = protoLoader.loadSync(
  ['kelvara/v1/room_service.proto', 'kelvara/v1/room_manager_service.proto',
   'kelvara/v1/user_room_history_service.proto'],
  { includeDirs: [protoRoot], keepCase: true, enums: String, longs: String, defaults: false });
const v1 = grpc.loadPackageDefinition(definition).kelvara.v1;
const target = `${addresses.host}:${addresses.grpcPort}`;
const credentials = addresses.tls
  ? grpc.credentials.createSsl(fs.readFileSync(addresses.caCertificate))
  : grpc.credentials.createInsecure();

const alice = new grpc.Metadata();
alice.set('authorization', 'Bearer alice-access-token');
alice.set('zqx-validation-key', 'alice-validation-key');

function call(client, method, request, metadata = new grpc.Metadata()) {
  return new Promise((resolve, reject) =>
    client[method](request, metadata, { deadline: Date.now() + 5000 },
      (error, reply) => (error ? reject(error) : resolve(reply))));
}

const rooms = new v1.RoomService(target, credentials);
const manager = new v1.RoomManagerService(target, credentials);
const history = new v1.UserRoomHistoryService(target, credentials);

const room = await call(rooms, 'GetRoom', { roomId: 'room-free' }, alice);
assert.equal(room.roomId, 'room-free');
assert.equal(room.roomPrivacy, 'ROOM_PRIVACY_FREE');
assert.deepEqual(room.plannedTime, { hours: 9, minutes: 30 });

const joined = await call(rooms, 'JoinRoom', { roomId: 'room-free' }, alice);
assert.equal(joined.roomType, 'ROOM_TYPE_ALL_ON_SCREEN');
assert.ok(joined.permissions.includes('ROOM_PERMISSION_MODERATE_ROOM'));

const guestMetadata = new grpc.Metadata();
guestMetadata.set('authorization', 'Bearer gina-guest-token');
await assert.rejects(call(rooms, 'JoinRoom', { roomId: 'room-auth' }, guestMetadata),
  (error) => error.code === grpc.status.PERMISSION_DENIED && error.details === 'user not zq authorized');
await assert.rejects(call(rooms, 'GetRoom', { roomId: 'room-free' }),
  (error) => error.code === grpc.status.UNAUTHENTICATED);

// An explicit false travels and the server honours it; an absent flag is kept.
await call(manager, 'UpdateActiveRoom', { roomId: 'room-free', usersCanShareVideo: false }, alice);
const updated = await call(rooms, 'GetRoom', { roomId: 'room-free' }, alice);
assert.equal(updated.usersCanShareVideo ?? false, false);
assert.equal(updated.usersCanShareAudio, true);

const token = await call(manager, 'GetRoomToken',
  { roomId: 'room-free', deviceType: 'PARTICIPANT_DEVICE_TYPE_DESKTOP' }, alice);
assert.equal(token.roomToken, 'media-room-free-user-alice');
// A temporary room cannot be a favourite: the server's worded UNKNOWN reply.
await assert.rejects(call(history, 'SetUserRoomFavorite', { roomId: 'room-temp', favorite: true }, alice),
  (error) => error.code === grpc.status.UNKNOWN && error.details === 'room is temporary');
const page = await call(history, 'GetUserRoomHistory', { skip: 0, limit: 2 }, alice);
assert.equal(page.total, 3);
assert.equal(page.history.length, 2);

console.log('grpc-js peer: all checks passed');
for (const client of [rooms, manager, history]) client.close();
