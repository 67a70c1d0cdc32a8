// The .NET side of the save-file interop checks, run under Mono. Compiled as the
// assembly "Kerbline" so the library name our writer puts in the stream resolves.
//   write FILE   serialise the reference catalogue with BinaryFormatter
//   mixed FILE   serialise an object[] mixing a record, null runs, boxed values and arrays
//   dump FILE    deserialise a VehicleInfo[] and print it, one field a line
//   time N       time serialising and deserialising N records, print milliseconds
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class VehicleInfo {
  public string VehicleName;
  public string Layout;
  public string Drive;
  public string Engine;
  public string Power;
  public string Torque;
  public string Gear;
  public string Weight;
  public string Turbo;
  public string Speed;
  public float SpeedBar;
  public float HandlingBar;
  public float AccelerationBar;
  public float BrakeBar;
  public float TorqueBar;
  public int Price;
  public bool VehicleLocked;
  public int UpgradeNo;
  public int UpgradePrice;
}

static class Interop {
  // Kept equal to ReferenceCatalogue() in VehicleInfoInterop_test.cpp.
  static VehicleInfo[] Catalogue() {
    var a = new VehicleInfo();
    a.VehicleName = "Rally \u00fc\u20ac"; a.Layout = "4x4"; a.Drive = "4x4"; a.Engine = "V6";
    a.Power = "250 hp"; a.Torque = ""; a.Gear = "5"; a.Weight = "1.2 t"; a.Turbo = "Yes"; a.Speed = null;
    a.SpeedBar = 60f; a.HandlingBar = 45.5f; a.AccelerationBar = 0.1f; a.BrakeBar = 100f; a.TorqueBar = -0f;
    a.Price = 12000; a.VehicleLocked = true; a.UpgradeNo = 3; a.UpgradePrice = 250;
    var b = new VehicleInfo();
    b.VehicleName = "Van"; b.Layout = "4x4"; b.Engine = "V6";
    b.SpeedBar = 1e-3f; b.Price = -5; b.UpgradePrice = int.MaxValue;
    return new VehicleInfo[] { a, b, new VehicleInfo() };
  }

  static string Text(string s) {
    if (s == null) return "null";
    return BitConverter.ToString(Encoding.UTF8.GetBytes(s)).Replace("-", "") + "|";
  }
  static string Bits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }

  static void Dump(VehicleInfo[] all) {
    Console.WriteLine(all.Length);
    foreach (var v in all) {
      foreach (var s in new[] { v.VehicleName, v.Layout, v.Drive, v.Engine, v.Power, v.Torque, v.Gear, v.Weight,
                                v.Turbo, v.Speed }) Console.WriteLine(Text(s));
      foreach (var f in new[] { v.SpeedBar, v.HandlingBar, v.AccelerationBar, v.BrakeBar, v.TorqueBar })
        Console.WriteLine(Bits(f));
      Console.WriteLine(v.Price);
      Console.WriteLine(v.VehicleLocked ? 1 : 0);
      Console.WriteLine(v.UpgradeNo);
      Console.WriteLine(v.UpgradePrice);
    }
  }

  static void Time(int n) {
    var all = new VehicleInfo[n];
    for (int i = 0; i < n; i++) {
      var v = new VehicleInfo();
      v.VehicleName = "Vehicle " + i; v.Layout = "Front engine"; v.Drive = "AWD"; v.Engine = "V8 " + (i % 7);
      v.Power = (200 + i % 300) + " hp"; v.Torque = "400 Nm"; v.Gear = "6 speed"; v.Weight = "1500 kg";
      v.Turbo = i % 2 == 0 ? "Yes" : "No"; v.Speed = "240 km/h";
      v.SpeedBar = i % 100; v.HandlingBar = 50; v.AccelerationBar = 40; v.BrakeBar = 30; v.TorqueBar = 20;
      v.Price = i * 100; v.VehicleLocked = i % 3 == 0; v.UpgradeNo = i % 5; v.UpgradePrice = 150;
      all[i] = v;
    }
    var formatter = new BinaryFormatter();
    const int rounds = 5;
    double write = double.MaxValue, read = double.MaxValue;
    for (int r = 0; r < rounds; r++) {
      var ms = new MemoryStream();
      var sw = Stopwatch.StartNew();
      formatter.Serialize(ms, all);
      write = Math.Min(write, sw.Elapsed.TotalMilliseconds);
      ms.Position = 0;
      sw = Stopwatch.StartNew();
      var back = (VehicleInfo[])formatter.Deserialize(ms);
      read = Math.Min(read, sw.Elapsed.TotalMilliseconds);
      if (back.Length != n) throw new Exception("lost records");
    }
    Console.WriteLine("dotnet serialize_ms=" + write.ToString("F3") + " deserialize_ms=" + read.ToString("F3") +
                      " total_ms=" + (write + read).ToString("F3"));
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "write") {
      using (var f = File.Create(args[1])) new BinaryFormatter().Serialize(f, Catalogue());
      return 0;
    }
    if (args.Length == 2 && args[0] == "mixed") {
      var v = Catalogue()[1];
      var mixed = new object[310];
      mixed[0] = v;
      mixed[301] = "shared";
      mixed[302] = v;
      mixed[303] = 42;
      mixed[304] = 1.5;
      mixed[305] = new int[] { 1, -2, 3 };
      mixed[306] = new string[] { "a", null, null, "a" };
      mixed[307] = "shared";
      using (var f = File.Create(args[1])) new BinaryFormatter().Serialize(f, mixed);
      return 0;
    }
    if (args.Length == 2 && args[0] == "dump") {
      using (var f = File.OpenRead(args[1])) Dump((VehicleInfo[])new BinaryFormatter().Deserialize(f));
      return 0;
    }
    if (args.Length == 2 && args[0] == "time") {
      Time(int.Parse(args[1]));
      return 0;
    }
    Console.Error.WriteLine("usage: write FILE | dump FILE | time N");
    return 2;
  }
}
